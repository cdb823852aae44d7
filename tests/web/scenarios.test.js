// Every scenario in scenarios/ run twice, natively by `zo63 --headless` and in
// the page through its URL fragment: one reader on two machines, so the state
// lines, the frames (pixel for pixel) and the exit code must be the same.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, openPage } from './lib/browser.js';
import { SCENARIOS, SITE } from './lib/paths.js';
import { decodePng, frameDifference } from './lib/png.js';
import { parseScenario, runInPage, runNative } from './lib/runs.js';
import { serveSite } from './lib/server.js';

let site;
let browser;

before(async () => {
  site = await serveSite(SITE);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

const files = readdirSync(SCENARIOS).filter((f) => f.endsWith('.script')).sort();

for (const file of files) {
  test(path.basename(file, '.script'), async () => {
    const scenario = parseScenario(readFileSync(path.join(SCENARIOS, file), 'utf8'));
    const native = await runNative(scenario);
    const expectedShots = [...scenario.script.matchAll(/^\s*shot\s+\S+/gm)].length;
    assert.equal(native.shots.length, expectedShots, `native run wrote every frame\n${native.stderr}`);

    const { context, page, errors } = await openPage(browser);
    try {
      const web = await runInPage(page, site.url, scenario);
      assert.deepEqual(web.states, native.states, 'state lines');
      assert.deepEqual(
        web.shots.map((s) => s.name),
        native.shots.map((s) => s.name),
        'shot names in order',
      );
      for (const [i, shot] of native.shots.entries()) {
        const difference = frameDifference(shot.frame, web.shots[i].frame);
        assert.equal(difference, null, `shot ${shot.name}: ${difference}`);
      }
      assert.equal(web.exitCode, native.exitCode, 'exit code');
      assert.deepEqual([...web.files.keys()], [...native.files.keys()], 'files offered as downloads');
      for (const [name, bytes] of native.files) {
        // Screenshots are compared as pictures: two PNG encoders may pack the same pixels differently.
        const difference = name.endsWith('.PNG')
          ? frameDifference(decodePng(bytes), decodePng(web.files.get(name)))
          : Buffer.compare(bytes, web.files.get(name)) && 'the bytes differ';
        assert.equal(difference || null, null, `file ${name}: ${difference}`);
      }
      assert.deepEqual(errors, [], 'page errors');
    } finally {
      await context.close();
    }
  });
}
