// The page around the reader: reads its address, owns the canvas, the audio
// context, downloads and storage syncing for the program (window.zo63Page),
// and offers window.zo63 to whoever drives the page (tests).
(function () {
  'use strict';

  // "#cfg=HEX8&script=..." (each value percent-encoded; '+' stays '+').
  function fragment() {
    var out = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (part) {
      if (!part) return;
      var eq = part.indexOf('=');
      var key = eq < 0 ? part : part.slice(0, eq);
      try {
        out[key] = eq < 0 ? '' : decodeURIComponent(part.slice(eq + 1));
      } catch (e) {
        out[key] = '';
      }
    });
    return out;
  }

  function hexBytes(hex) {
    if (!/^([0-9a-fA-F]{2})+$/.test(hex)) return null;
    var bytes = new Uint8Array(hex.length / 2);
    for (var i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  var params = fragment();
  var scripted = 'script' in params;
  var canvas = document.getElementById('zo63-canvas');
  var stage = document.getElementById('zo63-stage');
  var statePre = document.getElementById('zo63-state');
  var shots = document.getElementById('zo63-shots');
  var status = document.getElementById('zo63-status');
  var context2d = canvas.getContext('2d', { alpha: false });
  var lastState = '';
  var firstFrameShown = false;
  if (scripted) document.body.classList.add('zo63-scripted');

  // A new address is a new run.
  window.addEventListener('hashchange', function () { location.reload(); });

  // The canvas in a 4:3 box: whole multiples of 640x480 device pixels where
  // the window allows, otherwise the largest 4:3 box that fits.
  function fit() {
    if (scripted) return;
    var ratio = window.devicePixelRatio || 1;
    var w = stage.clientWidth * ratio, h = stage.clientHeight * ratio;
    var scale = Math.floor(Math.min(w / 640, h / 480));
    var boxW = scale >= 1 ? 640 * scale : Math.min(w, h * 4 / 3);
    canvas.style.width = boxW / ratio + 'px';
    canvas.style.height = boxW * 3 / 4 / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function () {});
    canvas.focus();
  }
  document.getElementById('zo63-fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('keydown', function (e) {
    if (e.altKey && (e.code === 'Enter' || e.code === 'NumpadEnter')) {
      e.preventDefault();
      toggleFullscreen();
    }
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('mousedown', function () { canvas.focus(); });

  // Sound: one audio context at 48 kHz. Browsers let it run only after a
  // user gesture; from then on it runs while the reader plays music and is
  // suspended while nothing plays, so a silent page costs the audio thread
  // nothing. Rendered blocks are scheduled back to back; the queue is topped
  // up to AUDIO_LEAD seconds whenever it falls under AUDIO_LOW, so the audio
  // code wakes a few times a second rather than every frame.
  var AUDIO_LEAD = 0.2, AUDIO_LOW = 0.1;
  var audio = null, audioNext = 0, audioSources = [];
  var audioUnlocked = false, musicPlaying = false;
  function settleAudio() {
    if (!audio) return;
    var run = audioUnlocked && musicPlaying;
    // The state changes only when a promise settles: each settlement looks
    // again, in case the music started or stopped meanwhile.
    if (run && audio.state === 'suspended') {
      audio.resume().then(settleAudio, function () {});
    } else if (!run && audio.state === 'running') {
      audio.suspend().then(settleAudio, function () {});
    }
  }
  if (!scripted && window.AudioContext) {
    try {
      audio = new AudioContext({ sampleRate: 48000, latencyHint: 'interactive' });
    } catch (e) {
      audio = new AudioContext();
    }
    audioUnlocked = audio.state === 'running';  // a browser that lets pages play at once
    settleAudio();
    ['keydown', 'mousedown', 'pointerdown', 'touchend'].forEach(function (type) {
      window.addEventListener(type, function () {
        if (audioUnlocked) return;
        // Started once inside a gesture, as every browser accepts; it rests
        // again at once when nothing plays.
        audioUnlocked = true;
        if (status.textContent.indexOf('sound') >= 0) status.textContent = '';
        audio.resume().then(settleAudio, function () {});
      }, true);
    });
  }

  // Storage: one write-back at a time; another asked meanwhile follows it.
  var syncing = false, syncAgain = false;
  function syncStorage() {
    if (scripted || !window.Module.FS) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    window.Module.FS.syncfs(false, function (error) {
      if (error) console.warn('zo63: the browser storage could not be written', error);
      syncing = false;
      if (syncAgain) { syncAgain = false; syncStorage(); }
    });
  }

  var DOWNLOAD_SETTLE_MS = 300;
  var pendingDownloads = {}, pendingBytes = {};
  function offerDownload(name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes]));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function base64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  window.zo63Page = {
    present: function (rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      var pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context2d.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (!firstFrameShown) {
        firstFrameShown = true;
        status.textContent = scripted ? '' : 'Click or press a key to start the sound.';
        window.zo63.firstFrameMs = performance.now();
      }
    },
    // Called every frame while the reader plays music.
    audioWanted: function (rate) {
      musicPlaying = true;
      if (!audio || audio.state !== 'running') {
        settleAudio();
        return 0;
      }
      var now = audio.currentTime;
      if (audioNext < now + 0.01) audioNext = now + 0.03;  // first block, or the queue ran dry
      if (audioNext - now > AUDIO_LOW) return 0;
      return Math.ceil((now + AUDIO_LEAD - audioNext) * rate);
    },
    // The music stopped: what was queued is dropped and the context rests.
    audioFlush: function () {
      audioSources.forEach(function (source) { source.stop(); });
      audioSources = [];
      audioNext = 0;
      musicPlaying = false;
      settleAudio();
    },
    audioQueue: function (samples, frames, rate) {
      var buffer = audio.createBuffer(2, frames, rate);
      var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
      for (var i = 0; i < frames; i++) {
        left[i] = samples[2 * i] / 32768;
        right[i] = samples[2 * i + 1] / 32768;
      }
      var source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.onended = function () {
        var i = audioSources.indexOf(source);
        if (i >= 0) audioSources.splice(i, 1);
      };
      audioSources.push(source);
      source.start(audioNext);
      audioNext += frames / rate;
    },
    // A file written again within DOWNLOAD_SETTLE_MS (save mode writes the
    // entry under the pointer on every pass while the button is held) is
    // offered once, with its last bytes.
    download: function (name, bytes) {
      clearTimeout(pendingDownloads[name]);
      pendingBytes[name] = bytes;
      pendingDownloads[name] = setTimeout(function () {
        delete pendingDownloads[name];
        offerDownload(name, bytes);
      }, DOWNLOAD_SETTLE_MS);
    },
    syncStorage: syncStorage,
    appendState: function (line) {
      statePre.textContent += line + '\n';
    },
    appendShot: function (name, png) {
      var img = document.createElement('img');
      img.className = 'zo63-shot';
      img.dataset.name = name;
      img.alt = name;
      img.src = 'data:image/png;base64,' + base64(png);
      shots.appendChild(img);
    },
    finish: function (code) {
      // Files still settling are offered before the run is reported ended.
      Object.keys(pendingDownloads).forEach(function (name) {
        clearTimeout(pendingDownloads[name]);
        delete pendingDownloads[name];
        offerDownload(name, pendingBytes[name]);
      });
      statePre.textContent += 'exit ' + code + '\n';
      document.body.dataset.exit = String(code);
      if (!scripted) status.textContent = 'The reader has ended. Reload the page to read again.';
    },
    setState: function (json) {
      lastState = json;
    }
  };

  window.zo63 = {
    view: function () {
      try {
        return JSON.parse(lastState).view || '';
      } catch (e) {
        return '';
      }
    },
    state: function () { return lastState; },
    audioState: function () { return audio ? audio.state : 'none'; }
  };

  var args = [];
  if (scripted) args.push('--script', '/zo63-input/script', '--dir', '/zo63-run');
  else args.push('--dir', '/zo63');
  if (params.args) args.push('--tail', ' ' + params.args);
  window.Module = {
    arguments: args,
    zo63Run: { scripted: scripted, script: params.script, cfg: params.cfg ? hexBytes(params.cfg) : null },
    // DOS output in text mode (the module extraction's report, for one) shows in the bar.
    print: function (text) {
      console.log(text);
      if (!scripted && text) status.textContent = text;
    },
    printErr: function (text) { console.warn(text); }
  };
  canvas.focus();
})();
