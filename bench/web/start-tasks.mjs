// The start's long tasks, the main thread's tasks over 50 ms from
// navigation to a second after the game's first frame, as Lighthouse's
// total blocking time counts them: a Chromium trace with the CPU slowed.
//   node bench/web/start-tasks.mjs SITE NODE_MODULES [CPU_RATE]
// A second load in the same profile shows the warm start (the service
// worker and the stored clips).
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const [site, modules] = process.argv.slice(2, 4).map((p) => resolve(p));
const rate = Number(process.argv[4] || 4);
const puppeteer = createRequire(modules + '/')('puppeteer-core');
const PORT = 8792;
const ORIGIN = `http://127.0.0.1:${PORT}`;
const LONG_TASK_MS = 50;
// What a long task spent its time on: the events inside it at least this long.
const PART_MS = Number(process.env.PART_MS || 15);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The renderer's main thread: the one that ran the page's scripts.
function mainThread(events) {
  const script = events.find((e) => e.name === 'EvaluateScript' || e.name === 'v8.compile');
  return script && { pid: script.pid, tid: script.tid };
}

async function startTasks(page) {
  await page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
  await page.goto(`${ORIGIN}/`);
  await page.waitForFunction(() => window.skyquill && window.skyquill.ready(), { timeout: 120000 });
  await sleep(1000);
  const { traceEvents } = JSON.parse(Buffer.from(await page.tracing.stop()).toString());
  const thread = mainThread(traceEvents);
  const navigation = traceEvents.find((e) => e.name === 'navigationStart' || e.name === 'TracingStartedInBrowser');
  const tasks = traceEvents.filter(
    (e) => e.name === 'RunTask' && e.pid === thread.pid && e.tid === thread.tid && e.dur / 1000 > LONG_TASK_MS,
  );
  const stats = await page.evaluate(() => window.skyquill.stats());
  const within = (task, e) =>
    e.pid === thread.pid && e.tid === thread.tid && e !== task && e.ts >= task.ts && e.ts < task.ts + task.dur;
  for (const task of tasks) task.parts = traceEvents.filter((e) => within(task, e) && e.dur / 1000 > PART_MS);
  return { tasks, from: navigation.ts, stats };
}

function print(label, { tasks, from, stats }) {
  const blocking = tasks.reduce((sum, task) => sum + task.dur / 1000 - LONG_TASK_MS, 0);
  console.log(
    `${label}: first frame ${stats.firstFrameMs.toFixed(0)} ms, clips rendered ${stats.clipsRendered},` +
      ` blocking ${blocking.toFixed(0)} ms over ${tasks.length} long tasks`,
  );
  for (const task of tasks) {
    console.log(`  at ${((task.ts - from) / 1000).toFixed(0)} ms: ${(task.dur / 1000).toFixed(0)} ms`);
    for (const part of task.parts) {
      const data = (part.args && part.args.data) || {};
      const what = [data.functionName, data.url && data.url.split('/').pop(), data.type].filter(Boolean).join(' ');
      console.log(`    ${part.name} ${what}: ${(part.dur / 1000).toFixed(0)} ms`);
    }
  }
}

const server = spawn('python3', [join(import.meta.dirname, '../../tools/serve-web.py'), '--port', String(PORT), site], {
  stdio: 'ignore',
  env: { ...process.env, SKYQUILL_SERVE_QUIET: '1' },
});
await sleep(800);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
try {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  print(`cold start, CPU ${rate}x`, await startTasks(page));
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 120000 });
  await sleep(500);
  print(`warm start, CPU ${rate}x`, await startTasks(page));
} finally {
  await browser.close();
  server.kill();
}
