// The browser's sound output, the page's side: an AudioContext made and resumed on the first tap,
// click or key (the browser lets sound start only from one), and the sound worklet's node, to which
// the program's clips and voice commands are posted. The worklet mixes; this side only keeps which
// voices still sound.
mergeInto(LibraryManager.library, {
  $SnowfightAudio: {
    rate: 44100,
    channels: 2,
    context: null,
    node: null,
    waiting: [],        // posts made before the node exists: clips and looping voices
    sounding: null,     // the voice numbers still sounding (a Set, made on opening)
    failed: false,
    heard: 0,           // samples the worklet mixed that were not zero

    post: function (message, transfer) {
      var audio = SnowfightAudio;
      if (audio.node) audio.node.port.postMessage(message, transfer || []);
      else audio.waiting.push([message, transfer || []]);
    },
    running: function () {
      var audio = SnowfightAudio;
      return !!audio.node && audio.context.state === 'running';
    },
    fail: function (why) {
      var audio = SnowfightAudio;
      if (audio.failed) return;
      audio.failed = true;
      audio.waiting = [];
      audio.sounding.clear();
      console.warn('[warning] Audio: ' + why + '; playing silently');
    },
    // The user's first gesture makes the context (made earlier, the browser would warn that it
    // may not start), later ones resume it until it runs.
    unlock: function () {
      var audio = SnowfightAudio;
      if (audio.failed) return;
      if (!audio.context) {
        audio.start();
        return;
      }
      if (audio.context.state !== 'running') audio.context.resume().catch(function () {});
    },
    listen: function (on) {
      var audio = SnowfightAudio;
      ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
        if (on) document.addEventListener(type, audio.unlock, true);
        else document.removeEventListener(type, audio.unlock, true);
      });
    },
    start: function () {
      var audio = SnowfightAudio;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) { audio.fail('this browser has no Web Audio'); return; }
      var context;
      try {
        context = audio.context = new Context({ sampleRate: audio.rate, latencyHint: 'interactive' });
      } catch (error) {
        audio.fail('no sound output at ' + audio.rate + ' Hz (' + error + ')');
        return;
      }
      if (!context.audioWorklet) { audio.fail('sound needs a secure page (HTTPS or localhost)'); return; }
      context.onstatechange = function () {
        // Listening again whenever the context stops running: a phone may interrupt it.
        audio.listen(context.state !== 'running' && context.state !== 'closed');
        if (context.state === 'running') audio.flush();
      };
      // Fetched only now: a page nobody touches never needs it (and a reload would cut it short).
      var mixer = fetch('snowfight-mixer.wasm').then(function (response) {
        if (!response.ok) throw new Error('snowfight-mixer.wasm: ' + response.status);
        return response.arrayBuffer();
      });
      Promise.all([context.audioWorklet.addModule('snowfight-audio.js'), mixer]).then(function (done) {
        audio.node = new AudioWorkletNode(context, 'snowfight-mixer', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [audio.channels],
          processorOptions: { wasm: done[1], channels: audio.channels }
        });
        audio.node.port.onmessage = function (event) {
          var report = event.data;
          if (report.ended) report.ended.forEach(function (voice) { audio.sounding.delete(voice); });
          audio.heard = report.sounding;
          Module.audioHeard = report.sounding;
        };
        audio.node.onprocessorerror = function () { audio.fail('the sound worklet stopped'); };
        audio.node.connect(context.destination);
        audio.flush();
      }).catch(function (error) { audio.fail('the sound worklet did not start (' + error + ')'); });
      if (context.state !== 'running') context.resume().catch(function () {});
    },
    flush: function () {
      var audio = SnowfightAudio;
      if (!audio.node) return;
      var waiting = audio.waiting;
      audio.waiting = [];
      waiting.forEach(function (post) { audio.node.port.postMessage(post[0], post[1]); });
    }
  },

  snowfight_audio_open__deps: ['$SnowfightAudio'],
  snowfight_audio_open: function (rate, channels) {
    var audio = SnowfightAudio;
    audio.rate = rate;
    audio.channels = channels;
    audio.sounding = new Set();
    audio.listen(true);
    // Hidden, the page stops its frames and the game's world stands still: its sound waits too.
    document.addEventListener('visibilitychange', function () {
      if (!audio.context || audio.failed) return;
      if (document.visibilityState === 'hidden') audio.context.suspend().catch(function () {});
      else audio.context.resume().catch(function () {});
    });
    Module.audioState = function () { return audio.context ? audio.context.state : 'suspended'; };
  },

  snowfight_audio_clip__deps: ['$SnowfightAudio'],
  snowfight_audio_clip: function (id, samples, count) {
    var copy = HEAP16.slice(samples >> 1, (samples >> 1) + count);
    SnowfightAudio.post({ op: 'clip', id: id, samples: copy }, [copy.buffer]);
  },

  snowfight_audio_forget__deps: ['$SnowfightAudio'],
  snowfight_audio_forget: function (id) {
    SnowfightAudio.post({ op: 'forget', id: id });
  },

  // A short sound asked for while no sound can be heard is over by the time one can: it is not kept
  // to play late. A looping one waits for the output. False when the voice is not played.
  snowfight_audio_play__deps: ['$SnowfightAudio'],
  snowfight_audio_play: function (voice, clip, loop, gain) {
    var audio = SnowfightAudio;
    if (audio.failed || (!loop && !audio.running())) return 0;
    audio.sounding.add(voice);
    audio.post({ op: 'play', voice: voice, clip: clip, loop: !!loop, gain: gain });
    return 1;
  },

  snowfight_audio_command__deps: ['$SnowfightAudio'],
  // `value` is the gain of a 'gain' and the pan of a 'pan'.
  snowfight_audio_command: function (kind, voice, value) {
    var audio = SnowfightAudio;
    if (!audio.sounding.has(voice)) return;
    var op = ['stop', 'pause', 'resume', 'gain', 'pan'][kind];
    if (op === 'stop') audio.sounding.delete(voice);
    audio.post({ op: op, voice: voice, value: value });
  },

  snowfight_audio_sounding__deps: ['$SnowfightAudio'],
  snowfight_audio_sounding: function (voice) {
    return SnowfightAudio.sounding.has(voice) ? 1 : 0;
  }
});
