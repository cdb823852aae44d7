// Figures of the page in headless Chromium (docs/performance.md): the bytes a
// visit transfers, the time from navigation to the first frame, the first
// intro frame and the menu, a menu page turn, and the tab's CPU while idle in
// the menu. Run by scripts/measure_web.sh after the page is built.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, openPage } from './lib/browser.js';
import { view, waitForView } from './lib/page.js';
import { SITE } from './lib/paths.js';
import { serveSite } from './lib/server.js';

const IDLE_SECONDS = Number(process.env.ZO63_IDLE_SECONDS ?? 10);
const TURNS = 10;

// Records, from the page's own clock (milliseconds since navigation), when
// each view is first seen, every key press, and every frame put on the
// canvas with a cheap fingerprint of its pixels.
function instrument() {
  const seen = {};
  const keys = [];
  const puts = [];
  window.__zo63Timing = { seen, keys, puts };
  const watch = () => {
    if (window.__zo63Timing.stopped) return;
    const v = window.zo63?.view?.();
    if (v && !(v in seen)) seen[v] = performance.now();
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
  addEventListener('keydown', () => keys.push(performance.now()), true);
  const fingerprint = (data) => {
    let h = 0;
    for (let i = 0; i < data.length; i += 97) h = (Math.imul(h, 31) + data[i]) | 0;
    return h;
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    puts.push([performance.now(), fingerprint(image.data)]);
    return put.call(this, image, ...rest);
  };
}

function siteFiles() {
  return readdirSync(SITE)
    .filter((f) => statSync(path.join(SITE, f)).isFile())
    .map((f) => {
      const bytes = readFileSync(path.join(SITE, f));
      return { file: f, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    });
}

// Bytes on the wire for one visit, from Chromium's network events.
async function transferred(page, url) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  const urls = new Map();
  const bytes = new Map();
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
  cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
  await page.goto(url);
  await waitForView(page, (v) => v === 'setup', { what: 'the first run' });
  await page.waitForTimeout(2000);
  await cdp.detach();
  const byUrl = new Map();
  for (const [id, n] of bytes) {
    const u = urls.get(id);
    if (u) byUrl.set(u, (byUrl.get(u) ?? 0) + n);
  }
  return byUrl;
}

async function firstRun(page) {
  await page.locator('#zo63-canvas').focus();
  await page.keyboard.press('n');
  await page.waitForTimeout(300);
  await page.keyboard.press('1');
  await waitForView(page, (v) => v === 'intro', { what: 'the intro' });
  await page.waitForTimeout(1000);
}

const timing = (page) => page.evaluate(() => window.__zo63Timing);

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// Key press to the first frame that differs from the one before it.
async function pageTurns(page) {
  const times = [];
  for (let i = 0; i < TURNS; i++) {
    const before = (await timing(page)).puts.length;
    await page.keyboard.press(i % 2 ? 'Home' : 'End');
    await page.waitForTimeout(700);
    const { keys, puts } = await timing(page);
    const pressed = keys[keys.length - 1];
    const last = puts[before - 1]?.[1];
    const changed = puts.slice(before).find(([t, h]) => t >= pressed && h !== last);
    if (changed) times.push(changed[0] - pressed);
  }
  return times;
}

// User + system CPU seconds of every process this script started (the
// browser, its renderer, GPU and utility processes), from /proc.
function childrenCpuSeconds() {
  const parent = new Map();
  const cpu = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let stat;
    try {
      stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(pid), Number(fields[1]));
    cpu.set(Number(pid), Number(fields[11]) + Number(fields[12]));
  }
  const isOurs = (pid) => {
    for (let p = parent.get(pid); p; p = parent.get(p)) if (p === process.pid) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, t] of cpu) if (isOurs(pid)) ticks += t;
  return ticks / 100;
}

async function idleCpu(page) {
  // The views are all seen: the watch on every animation frame would cost
  // the tab time of its own.
  await page.evaluate(() => { window.__zo63Timing.stopped = true; });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const start = await metric();
  const putsStart = (await timing(page)).puts.length;
  const processesStart = childrenCpuSeconds();
  await page.waitForTimeout(IDLE_SECONDS * 1000);
  const processesEnd = childrenCpuSeconds();
  const putsEnd = (await timing(page)).puts.length;
  const end = await metric();
  const wall = end.Timestamp - start.Timestamp;
  return {
    seconds: wall,
    processes: (processesEnd - processesStart) / wall,
    frames: (putsEnd - putsStart) / wall,
    task: (end.TaskDuration - start.TaskDuration) / wall,
    script: (end.ScriptDuration - start.ScriptDuration) / wall,
  };
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// The figures as the table in docs/performance.md.
function table({ files, transferred: wire, ms, page_turn_ms: turns, idle, final_view: last }) {
  const rows = [];
  let raw = 0;
  let gz = 0;
  for (const f of files) {
    raw += f.raw;
    gz += f.gzip;
    rows.push(`| ${f.file} | ${kb(f.raw)} | ${kb(f.gzip)} | ${wire[f.file] === undefined ? '-' : kb(wire[f.file])} |`);
  }
  const wireTotal = Object.values(wire).reduce((a, b) => a + b, 0);
  rows.push(`| all | ${kb(raw)} | ${kb(gz)} | ${kb(wireTotal)} |`);
  const ms1 = (t) => (t === undefined ? '-' : `${Math.round(t)} ms`);
  return [
    '| file | bytes | gzip -9 | transferred (gzip server) |',
    '|---|---|---|---|',
    ...rows,
    '',
    '| measure | result |',
    '|---|---|',
    `| navigation to the title picture (first run) | ${ms1(ms.title)} |`,
    `| navigation to the first intro frame (stored configuration) | ${ms1(ms.intro)} |`,
    `| navigation to the menu (each intro picture skipped by a key at once) | ${ms1(ms.menu)} |`,
    `| menu page turn, key to changed frame (median of ${turns.length}) | ${turns.length ? `${median(turns)} ms` : '-'} |`,
    `| idle in the menu: main-thread task time over ${idle.seconds.toFixed(1)} s | ${(idle.task * 100).toFixed(2)} % of a core (script ${(idle.script * 100).toFixed(2)} %) |`,
    `| idle in the menu: all of Chromium's processes (user + system, /proc) | ${(idle.processes * 100).toFixed(1)} % of a core |`,
    `| idle in the menu: frames put on the canvas | ${idle.frames.toFixed(1)} a second |`,
    `| view at the end | ${last} |`,
  ].join('\n');
}

const site = await serveSite(SITE, { gzip: true });
const browser = await launchChromium();
try {
  const { context, page } = await openPage(browser);
  await page.addInitScript(instrument);
  const files = siteFiles();
  const wire = await transferred(page, `${site.url}index.html`);
  const title = (await timing(page)).seen.setup;
  await firstRun(page);

  // With the answers stored: navigation to the first intro frame, then the
  // intro skipped by a key at once, and to the menu.
  await page.reload();
  await waitForView(page, (v) => v === 'intro', { what: 'the intro' });
  const intro = (await timing(page)).seen.intro;
  // Each intro picture waits for its key.
  while ((await view(page)) === 'intro') {
    await page.keyboard.press('Space');
    await page.waitForTimeout(50);
  }
  await waitForView(page, (v) => v === 'menu', { what: 'the menu' });
  const menu = (await timing(page)).seen.menu;
  await page.waitForTimeout(1000);
  const turns = await pageTurns(page);
  const idle = await idleCpu(page);
  const figures = {
    files,
    transferred: Object.fromEntries([...wire].map(([u, n]) => [path.basename(new URL(u).pathname) || '/', n])),
    ms: { title, intro, menu },
    page_turn_ms: turns.map((t) => Math.round(t * 10) / 10),
    idle,
    final_view: await view(page),
  };
  if (process.env.ZO63_MEASURE_JSON) console.log(JSON.stringify(figures, null, 2));
  else console.log(table(figures));
  await context.close();
} finally {
  await browser.close();
  await site.close();
}
