// A static file server for the page on 127.0.0.1 only: the built program's folder, with the types a
// browser needs to stream-compile WebAssembly and read the manifest, each file sent as its gzip copy
// (made by the build) to a browser that takes gzip.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Resolves with { server, url } once listening; port 0 takes any free port.
export function serve(root, port = 0) {
  const base = normalize(root + sep);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(base, path === '/' ? 'index.html' : path));
    let stat;
    try {
      if (!file.startsWith(base)) throw new Error('outside');
      stat = statSync(file);
      if (!stat.isFile()) throw new Error('not a file');
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
    };
    let sent = file;
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      try {
        const packed = statSync(file + '.gz');
        if (packed.isFile() && packed.mtimeMs >= stat.mtimeMs) {
          sent = file + '.gz';
          headers['Content-Encoding'] = 'gzip';
          headers['Content-Length'] = packed.size;
        }
      } catch {
        // no gzip copy: the file as it is
      }
    }
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(sent).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

// Run directly: node serve.mjs ROOT [PORT] serves until interrupted.
if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  try {
    const { url } = await serve(root, Number(port || 8080));
    console.log(`Snowfight is served at ${url}  (the demo: ${url}?--demo)  Ctrl-C stops.`);
  } catch (error) {
    console.error(error.code === 'EADDRINUSE'
      ? `web: port ${port || 8080} on 127.0.0.1 is taken; pick another with --port N`
      : `web: cannot serve the page: ${error.message}`);
    process.exit(1);
  }
}
