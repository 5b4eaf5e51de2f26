// The game's sound on WebAudio, on numbered channels as the desktop's mixer
// has them: each a gain node, a clip an AudioBuffer made once from the
// engine's samples. A voice's end is judged by the clock, so a clip counts
// as over even while the browser holds sound back.
'use strict';

self.Skyquill = self.Skyquill || {};

Skyquill.Sound = function () {
  return {
    context: null,
    clips: [],
    channels: [],
    ensureContext() {
      if (this.context) return this.context;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) this.context = new Context();
      return this.context;
    },
    addClip(id, samples, rate) {
      this.clips[id] = { samples, rate, buffer: null };
    },
    buffer(id) {
      const clip = this.clips[id];
      if (!clip.buffer) {
        clip.buffer = this.context.createBuffer(1, Math.max(1, clip.samples.length), clip.rate);
        clip.buffer.copyToChannel(clip.samples, 0);
      }
      return clip.buffer;
    },
    ensureChannels(count) {
      const context = this.ensureContext();
      while (this.channels.length < count) {
        const gain = context ? context.createGain() : null;
        if (gain) gain.connect(context.destination);
        this.channels.push({
          gain,
          source: null,
          clip: -1,
          loop: false,
          state: 'idle',
          startedAt: 0,
          offset: 0,
          volume: 1,
        });
      }
    },
    start(c, clip, loop, offset) {
      c.clip = clip;
      c.loop = loop;
      c.offset = offset;
      c.startedAt = performance.now() / 1000 - offset;
      c.state = 'playing';
      if (!this.context) return;
      const source = this.context.createBufferSource();
      source.buffer = this.buffer(clip);
      source.loop = loop;
      source.connect(c.gain);
      source.start(0, offset);
      c.source = source;
    },
    stopSource(c) {
      if (!c.source) return;
      try {
        c.source.stop();
      } catch {
        /* never started */
      }
      c.source.disconnect();
      c.source = null;
    },
    length(c) {
      return this.clips[c.clip].samples.length / this.clips[c.clip].rate;
    },
    play(channel, clip, loop) {
      const c = this.channels[channel];
      this.stopSource(c);
      this.start(c, clip, loop, 0);
    },
    halt(channel) {
      const c = this.channels[channel];
      this.stopSource(c);
      c.state = 'idle';
    },
    pause(channel) {
      const c = this.channels[channel];
      if (!this.isSounding(channel)) return;
      let at = performance.now() / 1000 - c.startedAt;
      if (c.loop) at %= Math.max(this.length(c), 1e-6);
      this.stopSource(c);
      c.state = 'paused';
      c.offset = at;
    },
    resume(channel) {
      const c = this.channels[channel];
      if (c.state === 'paused') this.start(c, c.clip, c.loop, c.offset);
    },
    isSounding(channel) {
      const c = this.channels[channel];
      if (c.state !== 'playing') return false;
      if (c.loop || performance.now() / 1000 - c.startedAt < this.length(c)) return true;
      c.state = 'idle';
      return false;
    },
    setVolume(channel, volume) {
      const c = this.channels[channel];
      c.volume = volume;
      if (c.gain) c.gain.gain.value = volume;
    },
    // Browsers start sound only from a gesture: a touchend or pointerup counts.
    unlock() {
      if (this.context && this.context.state === 'suspended' && !document.hidden) this.context.resume();
    },
    hold(hidden) {
      if (!this.context) return;
      if (hidden) this.context.suspend();
      else this.context.resume();
    },
  };
};
