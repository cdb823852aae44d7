// One scripted run, natively (`zo63 --headless`) and in the page, reduced to
// the same shape: { states: [line], shots: [{ name, frame }], exitCode,
// files: Map(name -> bytes) } where files are what the user receives: the
// files written into the current folder natively, the downloads in the page.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { decodeDataUrl, decodePng } from './png.js';
import { ZO63 } from './paths.js';

// A scenario's script and the configuration it starts with: a line
// `# cfg HEX8` gives the 4 bytes of ZO#63.CFG; without one, a first run.
export function parseScenario(text) {
  const match = /^#\s*cfg\s+([0-9a-fA-F]{8})\s*$/m.exec(text);
  return { script: text, cfg: match ? match[1].toLowerCase() : null };
}

// Files the page keeps in its own storage rather than offering them: the
// configuration and the extracted modules.
const KEPT_BY_THE_PAGE = /^ZO#63(\.CFG|_\d\.MOD)$/;

function shotNames(script) {
  return [...script.matchAll(/^\s*shot\s+(\S+)\s*$/gm)].map((m) => m[1]);
}

// Runs the native reader in a new temporary folder (the cfg written there
// first), and reads back its state lines, frames and exit code.
export async function runNative({ script, cfg }) {
  const work = await mkdtemp(path.join(os.tmpdir(), 'zo63-native-'));
  try {
    if (cfg) await writeFile(path.join(work, 'ZO#63.CFG'), Buffer.from(cfg, 'hex'));
    await writeFile(path.join(work, 'run.script'), script);
    const frames = path.join(work, 'frames');
    const { code, stdout, stderr } = await new Promise((resolve) => {
      execFile(
        ZO63,
        ['--headless', '--script', 'run.script', '--frames', frames],
        { cwd: work, maxBuffer: 16 << 20, timeout: 120_000 },
        (error, out, err) => resolve({ code: error ? error.code : 0, stdout: out, stderr: err }),
      );
    });
    if (typeof code !== 'number') throw new Error(`${ZO63} did not run (${code}): ${stderr}`);
    const shots = [];
    for (const name of shotNames(script)) {
      const bytes = await readFile(path.join(frames, `${name}.png`)).catch(() => null);
      if (bytes) shots.push({ name, frame: decodePng(bytes) });
    }
    const states = stdout.split('\n').filter((line) => line !== '');
    const files = new Map();
    for (const name of (await readdir(work)).sort()) {
      if (KEPT_BY_THE_PAGE.test(name) || name === 'run.script' || name === 'frames') continue;
      files.set(name, await readFile(path.join(work, name)));
    }
    return { states, shots, exitCode: code, stderr, files };
  } finally {
    await rm(work, { recursive: true, force: true });
  }
}

export function scriptUrl(siteUrl, { script, cfg }) {
  const parts = [];
  if (cfg) parts.push(`cfg=${cfg}`);
  parts.push(`script=${encodeURIComponent(script)}`);
  return `${siteUrl}index.html#${parts.join('&')}`;
}

// Opens the page on the script and waits for its `exit N` line.
export async function runInPage(page, siteUrl, scenario, { timeout = 180_000 } = {}) {
  const downloads = [];
  page.on('download', (download) => downloads.push(download));
  await page.goto(scriptUrl(siteUrl, scenario));
  await page
    .waitForFunction(
      () => /(^|\n)exit -?\d+\s*$/.test(document.getElementById('zo63-state')?.textContent ?? ''),
      null,
      { timeout, polling: 100 },
    )
    .catch(async (error) => {
      const soFar = await page.evaluate(() => document.getElementById('zo63-state')?.textContent ?? '(no #zo63-state)');
      throw new Error(`the page gave no exit line: ${error.message}\nstate so far:\n${soFar}`);
    });
  const { text, images } = await page.evaluate(() => ({
    text: document.getElementById('zo63-state').textContent,
    images: [...document.querySelectorAll('img.zo63-shot')].map((img) => ({
      name: img.dataset.name,
      src: img.getAttribute('src'),
    })),
  }));
  const lines = text.split('\n').filter((line) => line !== '');
  const exitLine = lines.pop();
  const files = new Map();
  for (const download of downloads) {
    const file = await download.path();
    files.set(download.suggestedFilename(), file ? await readFile(file) : null);
  }
  return {
    states: lines,
    shots: images.map(({ name, src }) => ({ name, frame: decodeDataUrl(src) })),
    exitCode: Number(/^exit (-?\d+)/.exec(exitLine)[1]),
    files: new Map([...files].sort(([a], [b]) => (a < b ? -1 : 1))),
  };
}
