// Times the page in Debian's chromium against the native program: the
// first list from navigation, a Generate in the page against a native
// Generate, and the Statistics worker against hostmuster-cli --stats
// --jobs 1. Prints the figures and writes them to build-web/; a figure is
// never a pass or a fail, only a missing one is (exit 1).
// scripts/measure-web serves the page and sets HOSTMUSTER_PAGE_URL.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';

const root = new URL('../../', import.meta.url).pathname;
// The browser tests' own pinned playwright-core drives the browser here too.
const {chromium} = createRequire(root + 'tests/web/package.json')('playwright-core');

const base = process.env.HOSTMUSTER_PAGE_URL;
const nativeBuild = process.env.HOSTMUSTER_NATIVE_BUILD || root + 'build';
const kDesktop = {viewport: {width: 1280, height: 800}};
// Goals from docs/performance.md, printed beside the figures.
const kFirstListGoalMs = 1000;
const kRatioGoal = 2;

async function page(browser, url, selector, timeout) {
  const context = await browser.newContext(kDesktop);
  const tab = await context.newPage();
  await tab.goto(url);
  await tab.waitForSelector(selector, {timeout});
  return {context, tab};
}

async function firstList(browser) {
  const {context, tab} = await page(browser, base + '#army=6&seed=1234', 'body[data-ready=true]', 30000);
  const ms = Number(await tab.evaluate(() => document.body.dataset.firstListMs));
  await context.close();
  console.log(`# first list: ${ms} ms after navigation` + (ms < kFirstListGoalMs ? '' : ' (over the 1 s goal)'));
  return ms > 0;
}

async function webFigures(browser) {
  const {context, tab} = await page(browser, base + 'bench.html', 'body[data-results]', 120000);
  const web = JSON.parse(await tab.getAttribute('body', 'data-results'));
  await context.close();
  return web;
}

function nativeFigures(names) {
  const report = JSON.parse(execFileSync(nativeBuild + '/bench/hostmuster_bench', [
    '--benchmark_filter=^(' + names.join('|') + ')$', '--benchmark_format=json',
    '--benchmark_repetitions=5'],
    {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}));
  return Object.fromEntries(names.map((name) => {
    const runs = report.benchmarks.filter((b) => b.run_name === name && b.run_type === 'iteration');
    const scale = {ns: 1e-3, us: 1, ms: 1e3}[runs[0].time_unit];
    return [name, Math.min(...runs.map((b) => b.real_time * scale))];
  }));
}

// The page's benchmark and the native one, each taking the fastest of its
// rounds. The machine is shared, so a pair that misses is measured again
// (up to three times) and each side keeps its fastest figure.
async function generate(browser) {
  const figures = {};
  for (let round = 0; round < 3; ++round) {
    const web = await webFigures(browser);
    const native = nativeFigures(Object.keys(web));
    for (const name of Object.keys(web)) {
      const f = figures[name] ?? {webMicros: Infinity, nativeMicros: Infinity};
      f.webMicros = Math.min(f.webMicros, web[name]);
      f.nativeMicros = Math.min(f.nativeMicros, native[name]);
      f.ratio = f.webMicros / f.nativeMicros;
      figures[name] = f;
    }
    if (Object.values(figures).every((f) => f.ratio <= kRatioGoal)) break;
  }
  fs.writeFileSync(root + 'build-web/bench-results.json', JSON.stringify(figures, null, 2));
  for (const [name, f] of Object.entries(figures)) {
    console.log(`# ${name}: web ${f.webMicros.toFixed(2)} µs, native ${f.nativeMicros.toFixed(2)} µs, ratio ${f.ratio.toFixed(2)}` +
                (f.ratio <= kRatioGoal ? '' : ' (over the 2x goal)'));
  }
  return Object.keys(figures).length > 0 && Object.values(figures).every((f) => Number.isFinite(f.ratio));
}

// 100,000 default lists in the worker against hostmuster-cli --stats
// --jobs 1, both sides keeping their fastest figure.
async function statistics(browser) {
  let web = null;
  let nativeMs = Infinity;
  for (let round = 0; round < 3; ++round) {
    const {context, tab} = await page(browser, base + 'bench.html?stats', 'body[data-stats]', 300000);
    const figures = JSON.parse(await tab.getAttribute('body', 'data-stats'));
    await context.close();
    web ??= figures;
    for (const key of ['drawMs', 'coldDrawMs', 'readyMs']) web[key] = Math.min(web[key], figures[key]);
    for (let run = 0; run < 3; ++run) {
      const start = process.hrtime.bigint();
      execFileSync(nativeBuild + '/src/hostmuster-cli', ['--stats', '--jobs', '1', '--runs', String(web.lists),
                                                         '--seed', web.seed, '--format', 'json']);
      nativeMs = Math.min(nativeMs, Number(process.hrtime.bigint() - start) / 1e6);
    }
    if (web.drawMs / nativeMs <= kRatioGoal) break;
  }
  const ratio = web.drawMs / nativeMs;
  const figures = {workerDrawMs: web.drawMs, firstDrawMs: web.coldDrawMs, readyMs: web.readyMs,
                   nativeMs, ratio, firstRatio: web.coldDrawMs / nativeMs};
  fs.writeFileSync(root + 'build-web/stats-bench-results.json', JSON.stringify(figures, null, 2));
  console.log(`# stats, ${web.lists} default lists: worker ${web.drawMs.toFixed(0)} ms ` +
              `(first series, a second after the worker's start, ${web.coldDrawMs.toFixed(0)} ms; worker ready in ` +
              `${web.readyMs.toFixed(0)} ms), native --jobs 1 ${nativeMs.toFixed(0)} ms, ratio ${ratio.toFixed(2)}` +
              (ratio <= kRatioGoal ? '' : ' (over the 2x goal)') + `, first series ${figures.firstRatio.toFixed(2)}`);
  return Number.isFinite(ratio);
}

if (!base) {
  console.error('page_timing: HOSTMUSTER_PAGE_URL is not set: run scripts/measure-web');
  process.exit(2);
}
const only = process.argv[2];
const browser = await chromium.launch({executablePath: '/usr/bin/chromium',
                                       args: ['--no-sandbox', '--disable-gpu']});
let complete = true;
try {
  if (!only || only === 'first-list') complete = await firstList(browser) && complete;
  if (!only || only === 'generate') complete = await generate(browser) && complete;
  if (!only || only === 'stats') complete = await statistics(browser) && complete;
} finally {
  await browser.close();
}
if (!complete) {
  console.error('page_timing: a figure is missing');
  process.exit(1);
}
