// The sound worklet: runs on the page's audio thread, mixes the voices with the game's own voice
// mixer (a WebAssembly module of its own) and hands the browser each block as float samples.
'use strict';

class SnowfightMixer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const settings = options.processorOptions;
    this.channels = settings.channels;
    this.exports = null;
    this.memory = null;
    this.samples = null;   // a view of the mixed block, made again if the module's memory grows
    this.waiting = [];     // commands that came before the module was ready
    this.sounding = 0;     // samples mixed that were not zero, reported to the page
    this.reportedSounding = 0;
    this.blocks = 0;
    this.port.onmessage = (event) => {
      if (this.exports) this.apply(event.data);
      else this.waiting.push(event.data);
    };
    // Any import the module names is a function it never calls on these paths: each fails loudly.
    const module = new WebAssembly.Module(settings.wasm);
    const imports = {};
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.kind !== 'function') continue;
      // Growth needs no word: every view of the memory is checked against its buffer before use.
      if (entry.name === 'emscripten_notify_memory_growth') {
        (imports[entry.module] = imports[entry.module] || {})[entry.name] = () => {};
        continue;
      }
      (imports[entry.module] = imports[entry.module] || {})[entry.name] = () => {
        throw new Error(`the sound mixer called ${entry.module}.${entry.name}`);
      };
    }
    const instance = new WebAssembly.Instance(module, imports);
    this.exports = instance.exports;
    this.memory = instance.exports.memory;
    if (this.exports._initialize) this.exports._initialize();
    this.exports.mixer_open(this.channels);
    for (const message of this.waiting) this.apply(message);
    this.waiting = null;
  }

  apply(message) {
    const x = this.exports;
    switch (message.op) {
      case 'clip': {
        const at = x.mixer_clip(message.id, message.samples.length);
        new Int16Array(this.memory.buffer, at, message.samples.length).set(message.samples);
        this.samples = null;  // the memory may have grown
        break;
      }
      case 'forget': x.mixer_forget(message.id); break;
      case 'play': x.mixer_play(message.voice, message.clip, message.loop ? 1 : 0, message.gain); break;
      case 'stop': x.mixer_stop(message.voice); break;
      case 'pause': x.mixer_pause(message.voice); break;
      case 'resume': x.mixer_resume(message.voice); break;
      case 'gain': x.mixer_gain(message.voice, message.value); break;
      case 'pan': x.mixer_pan(message.voice, message.value); break;
    }
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const frames = out[0].length;
    const x = this.exports;
    x.mixer_mix(frames);
    const count = frames * this.channels;
    if (!this.samples || this.samples.buffer !== this.memory.buffer || this.samples.length !== count)
      this.samples = new Int16Array(this.memory.buffer, x.mixer_output(), count);
    const pcm = this.samples;
    for (let c = 0; c < out.length; ++c) {
      const channel = out[c];
      const from = Math.min(c, this.channels - 1);
      for (let i = 0; i < frames; ++i) {
        const value = pcm[i * this.channels + from];
        if (value !== 0) ++this.sounding;
        channel[i] = value / 32768;
      }
    }
    const ended = x.mixer_ended_count();
    // Ended voices at once; the sounding count about five times a second.
    if (ended > 0 || ((++this.blocks & 63) === 0 && this.sounding !== this.reportedSounding)) {
      const list = ended > 0 ? Array.from(new Uint32Array(this.memory.buffer, x.mixer_ended(), ended)) : null;
      this.port.postMessage({ ended: list, sounding: this.sounding });
      this.reportedSounding = this.sounding;
    }
    return true;
  }
}

registerProcessor('snowfight-mixer', SnowfightMixer);
