// The page's Statistics view in Debian's chromium: its numbers against
// hostmuster-cli --stats and the Statistics window's CSV, links, progress
// and Cancel, a bad seed, downloads and the phone layout.
// scripts/test-web serves the page and sets HOSTMUSTER_PAGE_URL.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import {describe, test} from 'node:test';

import {base, chooseAction, cliInputs, kPhone, nativeBuild, pageOpener, root} from './browser.mjs';

const shots = root + 'build-web/screenshots/';

const open = pageOpener({acceptDownloads: true});

// hostmuster-cli --stats --format json for inputs given as a fragment.
function cliStats(fragment, seed, lists) {
  const args = ['--stats', '--seed', seed, '--runs', String(lists), '--format', 'json',
                ...cliInputs(fragment)];
  return execFileSync(nativeBuild + '/src/hostmuster-cli', args, {encoding: 'utf8'});
}

// The Statistics window's CSV for the same inputs, drawn natively.
function windowCsv(fragment, seed, lists) {
  return execFileSync(nativeBuild + '/tests/hostmuster-stats-csv', [fragment, seed, String(lists)],
                      {encoding: 'utf8'});
}

async function finished(page) {
  await page.waitForSelector('#stats-view[data-state=done]', {timeout: 120000});
  return page.evaluate(() => window.hostmusterStats.result());
}

async function downloaded(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return {name: file.suggestedFilename(), text: fs.readFileSync(await file.path(), 'utf8')};
}

// A bloodline army, Use Min retries, magic items with the Orb, honours;
// the seed past 2^53 would be another seed if a JavaScript number held it.
const kCases = [
  {inputs: 'army=10&points=2000&honours=1&orb=1', seed: '1234', charts:
     ['units', 'unit_counts', 'past_target', 'magic', 'honour_titles', 'bloodlines']},
  {inputs: 'army=5&points=3000&min=normal', seed: '18446744073709551615', charts:
     ['units', 'unit_counts', 'past_target', 'magic', 'attempts']},
  {inputs: 'army=2&points=2500&orb=1&max=double', seed: '9007199254740993', charts:
     ['units', 'unit_counts', 'past_target', 'magic']},
  {inputs: 'army=6&points=2000&magic=0&honours=1&min=half', seed: '7', charts:
     ['units', 'unit_counts', 'past_target', 'honour_titles', 'attempts']},
  {inputs: 'army=9&points=abc', seed: '0', charts: ['units', 'unit_counts', 'past_target', 'magic']},
];

describe('statistics match hostmuster-cli and the Statistics window', () => {
  for (const c of kCases) {
    test(`${c.inputs}, seed ${c.seed}: a link draws them at once`, async () => {
      const lists = 1000;
      const {context, page, errors} = await open(`${c.inputs}&seed=${c.seed}&view=stats&lists=${lists}`);
      await page.waitForSelector('#stats-view:not([hidden])');
      assert.equal(await page.inputValue('#stats-count'), String(lists));
      assert.equal(await page.inputValue('#stats-seed'), c.seed);
      const result = await finished(page);
      assert.equal(result.json, cliStats(c.inputs, c.seed, lists));
      assert.equal(result.csv, windowCsv(c.inputs, c.seed, lists));
      // Each chart as on the desktop, with its axis titles and a table
      // holding a row for each bar.
      const charts = await page.locator('.stats-chart').evaluateAll((figures) => figures.map((f) => ({
        key: f.id.replace('stats-chart-', ''),
        bars: f.querySelectorAll('svg rect[fill="#3a4f7a"]').length,
        rows: f.querySelectorAll('tbody tr').length,
        texts: [...f.querySelectorAll('svg text')].map((t) => t.textContent),
      })));
      assert.deepEqual(charts.map((chart) => chart.key), c.charts);
      for (const chart of charts) {
        assert.ok(chart.rows > 0 && chart.bars === chart.rows, `${chart.key}: ${chart.bars} bars, ${chart.rows} rows`);
        assert.ok(chart.texts.some((t) => /\((%|points|attempts|units per list)\)$/.test(t)), chart.key);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

describe('the Statistics view', () => {
  test('drawn from the inputs on screen, its downloads are the command line\'s bytes', async () => {
    const {context, page, errors} = await open('army=11&points=3000&honours=1&max=normal');
    await chooseAction(page, 'stats');
    await page.waitForSelector('#stats-view:not([hidden])');
    assert.equal(await page.isVisible('#window'), false);
    assert.match(await page.textContent('#stats-inputs'), /Daemon Chaos, target 3000/);
    assert.equal(await page.inputValue('#stats-count'), '10000');
    assert.match(await page.inputValue('#stats-seed'), /^\d+$/);
    await page.fill('#stats-seed', ' 4242 ');
    await page.selectOption('#stats-count', '1000');
    await page.click('#stats-draw');
    await finished(page);
    const inputs = 'army=11&points=3000&honours=1&max=normal';
    const json = await downloaded(page, '#stats-json');
    assert.equal(json.name, 'hostmuster-stats-daemon-chaos-3000-seed4242.json');
    assert.equal(json.text, cliStats(inputs, '4242', 1000));
    const csv = await downloaded(page, '#stats-csv');
    assert.equal(csv.name, 'hostmuster-stats-daemon-chaos-3000-seed4242.csv');
    assert.equal(csv.text, windowCsv(inputs, '4242', 1000));
    const svg = await downloaded(page, '#stats-chart-past_target button');
    assert.equal(svg.name, 'hostmuster-past-target-daemon-chaos-3000-seed4242.svg');
    assert.match(svg.text, /^<\?xml[^>]*\?>\n<svg [^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    assert.match(svg.text, /Points past the target \(points\)/);
    // The address now opens this view again with its count and seed.
    const hash = new URLSearchParams(new URL(page.url()).hash.slice(1));
    assert.deepEqual([hash.get('view'), hash.get('lists'), hash.get('seed'), hash.get('army')],
                     ['stats', '1000', '4242', '11']);
    // Share, from the view, gives the link to the view.
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin: new URL(base).origin});
    await page.evaluate(() => { delete navigator.share; Navigator.prototype.share = undefined; });
    await page.selectOption('#stats-count', '100000');
    await chooseAction(page, 'share');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 base + '#army=11&points=3000&magic=1&orb=0&honours=1&max=normal&min=off' +
                 '&seed=4242&view=stats&lists=100000');
    await page.click('#stats-close');
    assert.equal(await page.isVisible('#window'), true);
    assert.equal(await page.isVisible('#stats-view'), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('with a collection: each row\'s cap beside its share, presses that gave up, a refusal',
       async () => {
    const inputs = 'army=5&points=3000';
    const {context, page, errors} = await open(inputs);
    await chooseAction(page, 'collection-open');
    await page.fill('#own-8', '3');   // Black Orcs
    await page.fill('#own-10', '0');  // Trolls
    await page.click('#collection-close');
    await chooseAction(page, 'stats');
    assert.match(await page.textContent('#stats-inputs'), /; owned: Black Orcs 3, Trolls 0\.$/);
    await page.fill('#stats-seed', '42');
    await page.selectOption('#stats-count', '1000');
    await page.click('#stats-draw');
    const result = await finished(page);
    const table = page.locator('#stats-chart-units table');
    assert.deepEqual(await table.locator('thead th').allTextContents(),
                     ['Unit', 'Share of lists (%)', 'Mean count', 'Owned']);
    const rows = Object.fromEntries(await table.locator('tbody tr').evaluateAll(
        (all) => all.map((row) => [row.cells[0].textContent, [...row.cells].map((c) => c.textContent)])));
    assert.deepEqual(rows['Trolls'], ['Trolls', '0.0', '0.00', '0']);
    assert.equal(rows['Black Orcs'][3], '3');
    assert.ok(Number(rows['Black Orcs'][2]) <= 3);
    assert.equal(rows['Goblins'][3], 'no limit');
    assert.equal(rows['Magic'][3], '');
    assert.ok(await page.locator('#stats-chart-units svg text', {hasText: 'Black Orcs (cap 3)'}).count() === 1);
    assert.match(await page.textContent('#stats-status'),
                 /^1,000 lists drawn from seed 42 in [0-9.]+ s\. The same seed and count give the same numbers\.$/);
    const help = execFileSync(nativeBuild + '/src/hostmuster-cli', ['--help'], {encoding: 'utf8'});
    if (help.includes('--own')) {
      const folder = fs.mkdtempSync(os.tmpdir() + '/hostmuster-web-');
      try {
        fs.writeFileSync(folder + '/own.json',
                         await page.evaluate(async () => {
                           await page.saving;
                           return localStorage.getItem('hostmuster-collection');
                         }));
        const args = ['--stats', '--seed', '42', '--runs', '1000', '--format', 'json',
                      ...cliInputs(inputs), '--own', folder + '/own.json'];
        assert.equal(result.json, execFileSync(nativeBuild + '/src/hostmuster-cli', args,
                                               {encoding: 'utf8'}));
      } finally {
        fs.rmSync(folder, {recursive: true});
      }
    }

    // Inputs that can never draw are refused with the press's own line.
    await page.click('#stats-close');
    await page.click('#army-7');
    await chooseAction(page, 'collection-open');
    await page.fill('#own-9', '0');  // Knights, which every Brettonian list holds
    await page.click('#collection-close');
    await chooseAction(page, 'stats');
    await page.click('#stats-draw');
    await page.waitForSelector('#stats-view[data-state=failed]');
    assert.equal(await page.getAttribute('#stats-status', 'role'), 'alert');
    assert.match(await page.textContent('#stats-status'), /Knights/);
    assert.equal(await page.isEnabled('#stats-csv'), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('progress advances, and Cancel stops the worker', async () => {
    const {context, page, errors} = await open('army=3&points=2000');
    await chooseAction(page, 'stats');
    await page.selectOption('#stats-count', '1000000');
    await page.click('#stats-draw');
    const done = () => page.evaluate(() => Number(document.getElementById('stats-view').dataset.done || 0));
    await page.waitForFunction(() => Number(document.getElementById('stats-view').dataset.done) > 0);
    const first = await done();
    await page.waitForFunction((seen) => Number(document.getElementById('stats-view').dataset.done) > seen,
                               first);
    assert.equal(page.workers().length, 1);
    const ended = (worker) => new Promise((resolve) => worker.once('close', resolve));
    let closed = ended(page.workers()[0]);
    assert.equal(await page.isEnabled('#stats-draw'), false);
    await page.click('#stats-cancel');
    assert.equal(await page.getAttribute('#stats-view', 'data-state'), 'cancelled');
    assert.match(await page.textContent('#stats-status'), /^Cancelled after [\d,]+ of 1,000,000 lists/);
    const stopped = await done();
    await page.waitForTimeout(500);
    assert.equal(await done(), stopped);
    await closed;
    assert.equal(await page.isEnabled('#stats-draw'), true);
    assert.equal(await page.isEnabled('#stats-json'), false);
    // Leaving the view stops a drawing too.
    const started = page.waitForEvent('worker');
    await page.click('#stats-draw');
    closed = ended(await started);
    await page.waitForFunction(() => Number(document.getElementById('stats-view').dataset.done) > 0);
    await page.click('#stats-close');
    await closed;
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a bad seed gets one message and starts nothing', async () => {
    const {context, page, errors} = await open();
    await chooseAction(page, 'stats');
    const kBad = [['', 'is empty'], ['abc', 'is not a whole number'], ['-1', 'is outside 0 to 18446744073709551615'],
                  ['1.5', 'is not a whole number'], ['18446744073709551616', 'is outside 0 to 18446744073709551615']];
    const hash = new URL(page.url()).hash;
    for (const [seed, phrase] of kBad) {
      await page.fill('#stats-seed', seed);
      await page.press('#stats-seed', 'Enter');
      const status = page.locator('#stats-status');
      assert.equal(await status.getAttribute('role'), 'alert');
      assert.equal(await status.textContent(), `The seed "${seed}" ${phrase}. Nothing was drawn.`);
      assert.equal(await page.locator('.stats-status.error').count(), 1);
      assert.equal(await page.getAttribute('#stats-view', 'data-state'), 'refused');
      assert.equal(await page.getAttribute('#stats-view', 'data-done'), null);
      assert.equal(await page.evaluate(() => document.getElementById('stats-progress').value), 0);
      assert.equal(new URL(page.url()).hash, hash);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a link without a seed, or of more than 10,000 lists, opens the view and waits', async () => {
    for (const [fragment, lists, seed] of [['army=4&view=stats', '10000', null],
                                           ['army=4&view=stats&lists=100000&seed=5', '100000', '5'],
                                           ['view=stats&lists=1000000&seed=6', '1000000', '6']]) {
      const {context, page, errors} = await open(fragment);
      await page.waitForSelector('#stats-view:not([hidden])');
      assert.equal(await page.inputValue('#stats-count'), lists, fragment);
      if (seed) assert.equal(await page.inputValue('#stats-seed'), seed);
      else assert.match(await page.inputValue('#stats-seed'), /^\d+$/);
      await page.waitForTimeout(300);
      assert.equal(await page.getAttribute('#stats-view', 'data-state'), null, fragment);
      assert.equal(await page.getAttribute('#stats-view', 'data-done'), null);
      assert.equal(await page.locator('#List2 [role=listitem]').count(), 0, 'no list drawn');
      assert.deepEqual(errors, []);
      await context.close();
    }
    // A waiting view keeps the link's collection for its Draw, and the
    // player's comes back once it closes.
    const {context, page, errors} = await open('army=5&own=10:0&view=stats&lists=100000&seed=5');
    await page.waitForSelector('#stats-view:not([hidden])');
    await page.selectOption('#stats-count', '1000');
    await page.click('#stats-draw');
    await finished(page);
    assert.match(await page.textContent('#stats-inputs'), /; owned: Trolls 0\.$/);
    await page.click('#stats-close');
    await chooseAction(page, 'stats');
    assert.doesNotMatch(await page.textContent('#stats-inputs'), /owned/);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('phone, dark: one column, no sideways scroll, 44 px targets, a link to each chart', async () => {
    const {context, page, errors} = await open('army=10&points=2000&honours=1&seed=1234&view=stats&lists=10000',
                                               {...kPhone, colorScheme: 'dark'});
    await finished(page);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 360);
    const targets = page.locator('#stats-view button:visible, #stats-count, #stats-seed, .stats-jump a');
    for (let i = 0; i < await targets.count(); ++i) {
      const box = await targets.nth(i).boundingBox();
      const what = await targets.nth(i).evaluate((e) => e.id || e.textContent);
      assert.ok(box.width >= 44 && box.height >= 44, `${what}: ${box.width} x ${box.height}`);
    }
    // Every chart and table fits the column, so nothing needs zooming out.
    const widest = await page.locator('.stats-chart svg, .stats-table').evaluateAll(
        (elements) => Math.max(...elements.map((e) => e.getBoundingClientRect().right)));
    assert.ok(widest <= 360, `${widest}`);
    fs.mkdirSync(shots, {recursive: true});
    await page.evaluate(() => document.getElementById('stats-heading').scrollIntoView());
    await page.screenshot({path: shots + 'phone-stats.png'});
    if (process.env.HOSTMUSTER_UPDATE_DOCS === '1') {
      fs.copyFileSync(shots + 'phone-stats.png', root + 'docs/web-phone-stats.png');
    }
    // A link jumps to its chart without leaving the view.
    await page.locator('.stats-jump a').last().tap();
    const last = await page.locator('.stats-chart').last().boundingBox();
    assert.ok(last.y >= 0 && last.y < 780, `${last.y}`);
    assert.equal(await page.isVisible('#stats-view'), true);
    // The list's own buttons are not in the view.
    assert.equal(await page.isVisible('#copy'), false);
    assert.deepEqual(errors, []);
    await context.close();
  });
});
