// The game's sound on WebAudio, on numbered channels as the desktop's mixer
// has them: each a gain node, a clip an AudioBuffer made once from the
// engine's samples. A voice's end is judged by the clock, so a clip counts
// as over even while the browser holds sound back. As on the desktop, a
// voice cut off (replayed, halted, paused) fades out over 5 ms under what
// follows rather than stopping with a click, a resumed one and a new volume
// come in over as long, and a limiter holds the sum under -1 dBFS.
'use strict';

self.Skyquill = self.Skyquill || {};

// Seconds a cut voice takes to fade out, a resumed one to come in.
const kFadeSeconds = 0.005;

// The browser's compressor made a limiter: no knee, a steep ratio, a quick
// attack inside its own look-ahead and a release slow enough not to pump.
// It raises what it leaves alone by 0.6 of the gain it takes at full scale
// (-3 + 3/20 dB there); the gain after it takes that back, so the game's
// levels stay as they are. Its gain follows the level rather than each
// peak, so a sudden stack can still slip past; a last curve bends what
// does, smoothly, to stay under the ceiling.
const kLimiter = { threshold: -3, knee: 0, ratio: 20, attack: 0.001, release: 0.1 };
const kMakeupDb = 0.6 * (-kLimiter.threshold - -kLimiter.threshold / kLimiter.ratio);
// -1.2 dBFS, and the level where the curve starts to bend.
const kCeiling = 0.87;
const kBend = 0.6;
const kCurvePoints = 4097;

// Straight up to kBend, then a tanh that meets it with the same slope and
// never reaches kCeiling; the shaper holds anything past full scale at its ends.
function ceilingCurve() {
  const room = kCeiling - kBend;
  return Float32Array.from({ length: kCurvePoints }, (_, i) => {
    const x = (2 * i) / (kCurvePoints - 1) - 1;
    const size = Math.abs(x);
    const bent = size <= kBend ? size : kBend + room * Math.tanh((size - kBend) / room);
    return Math.sign(x) * bent;
  });
}

Skyquill.Sound = function () {
  return {
    context: null,
    master: null,
    clips: [],
    channels: [],
    ensureContext() {
      if (this.context) return this.context;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) {
        this.context = new Context();
        this.master = this.limiter(this.context);
      }
      return this.context;
    },
    limiter(context) {
      const limiter = context.createDynamicsCompressor();
      for (const [name, value] of Object.entries(kLimiter)) limiter[name].value = value;
      const compensation = context.createGain();
      compensation.gain.value = Math.pow(10, -kMakeupDb / 20);
      const ceiling = context.createWaveShaper();
      ceiling.curve = ceilingCurve();
      limiter.connect(compensation);
      compensation.connect(ceiling);
      ceiling.connect(context.destination);
      return limiter;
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
        if (gain) gain.connect(this.master);
        this.channels.push({
          gain,
          source: null,
          voice: null,
          clip: -1,
          loop: false,
          state: 'idle',
          startedAt: 0,
          offset: 0,
          volume: 1,
        });
      }
    },
    // A voice is its buffer's source through a gain of its own, which the
    // fades move; a resumed voice (offset past 0) comes in along a ramp.
    start(c, clip, loop, offset) {
      c.clip = clip;
      c.loop = loop;
      c.offset = offset;
      c.startedAt = performance.now() / 1000 - offset;
      c.state = 'playing';
      if (!this.context) return;
      const now = this.context.currentTime;
      const source = this.context.createBufferSource();
      const voice = this.context.createGain();
      source.buffer = this.buffer(clip);
      source.loop = loop;
      source.connect(voice);
      voice.connect(c.gain);
      if (offset > 0) {
        voice.gain.setValueAtTime(0, now);
        voice.gain.linearRampToValueAtTime(1, now + kFadeSeconds);
      }
      source.start(now, offset);
      c.source = source;
      c.voice = voice;
    },
    // The voice fades out and ends on its own; the channel is free at once.
    stopSource(c) {
      if (!c.source) return;
      const { source, voice } = c;
      const end = this.context.currentTime + kFadeSeconds;
      voice.gain.cancelScheduledValues(this.context.currentTime);
      voice.gain.setValueAtTime(voice.gain.value, this.context.currentTime);
      voice.gain.linearRampToValueAtTime(0, end);
      source.onended = () => voice.disconnect();
      try {
        source.stop(end);
      } catch {
        voice.disconnect();
      }
      c.source = null;
      c.voice = null;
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
    // A sounding channel glides to its new volume; a silent one takes it at once.
    setVolume(channel, volume) {
      const c = this.channels[channel];
      c.volume = volume;
      if (!c.gain) return;
      const now = this.context.currentTime;
      c.gain.gain.cancelScheduledValues(now);
      if (c.source) {
        c.gain.gain.setValueAtTime(c.gain.gain.value, now);
        c.gain.gain.linearRampToValueAtTime(volume, now + kFadeSeconds);
      } else {
        c.gain.gain.setValueAtTime(volume, now);
      }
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
