// Times Generate in the browser for the same cases as the native
// benchmarks; the browser tests read the figures from data-results.
'use strict';

const kCases = [
  {name: 'BM_GenerateDwarf1000', fragment: '', presses: 4000},
  {name: 'BM_GenerateOrc18000UseMin', fragment: 'army=5&points=18000&min=normal', presses: 100},
  {name: 'BM_GenerateDaemon18000AllOptions',
   fragment: 'army=11&points=18000&orb=1&honours=1&max=normal&min=normal', presses: 400},
];
const kFirstSeed = '20240601';
const kRounds = 7;
// The Statistics view's worker: 100,000 default lists, as
// hostmuster-cli --stats --jobs 1 --runs 100000 draws them.
const kStatsLists = 100000;
const kStatsRounds = 3;
const kOpenToDrawMs = 1000;


async function run() {
  const module = await createHostmuster();
  const results = {};
  const body = document.querySelector('#results tbody');
  // bench.html?stats times the statistics worker alone.
  const cases = new URLSearchParams(location.search).has('stats') ? [] : kCases;
  for (const c of cases) {
    const web = new module.WebWindow();
    web.openFragment(c.fragment);
    // Warm up until the engine has compiled the hot code with its
    // optimising tier.
    for (let r = 0; r < 3; ++r) web.timePresses(kFirstSeed, c.presses);
    const rounds = [];
    for (let r = 0; r < kRounds; ++r) rounds.push(web.timePresses(kFirstSeed, c.presses));
    web.delete();
    // The fastest round: the machine is shared, other work only adds time.
    const micros = Math.min(...rounds) * 1000 / c.presses;
    results[c.name] = micros;
    const row = body.insertRow();
    for (const text of [c.name, String(c.presses), micros.toFixed(2)]) row.insertCell().textContent = text;
    await new Promise((resolve) => setTimeout(resolve, 0));  // let the table draw
  }
  document.body.dataset.results = JSON.stringify(results);
  const stats = await timeStatsWorker();
  const row = body.insertRow();
  for (const text of [`Statistics worker, ${kStatsLists} default lists, after the first series`,
                      String(kStatsLists), (stats.drawMs * 1000 / kStatsLists).toFixed(2)]) {
    row.insertCell().textContent = text;
  }
  document.getElementById('status').textContent = 'Done.';
  document.body.dataset.stats = JSON.stringify(stats);
}

// One series in `worker`: the drawing as the worker times it, and the
// whole run as the page waits for it.
function statsRound(worker) {
  const started = performance.now();
  return new Promise((resolve, reject) => {
    worker.onmessage = (event) => {
      if (event.data.type === 'done') resolve({drawMs: event.data.ms, wallMs: performance.now() - started});
      else if (event.data.type === 'error') reject(new Error(event.data.error));
    };
    worker.postMessage({fragment: '', seed: kFirstSeed, lists: kStatsLists});
  });
}

// The first series in a fresh worker (module load and the engine's
// baseline code included, as for the view's first Draw), then the fastest
// of a few more in the same worker, as for a Draw after that.
async function timeStatsWorker() {
  const started = performance.now();
  const worker = new Worker('stats-worker.js');
  await new Promise((resolve) => {
    worker.onmessage = (event) => { if (event.data.type === 'ready') resolve(); };
  });
  const readyMs = performance.now() - started;
  // The view starts its worker when it opens; a Draw comes a moment later.
  await new Promise((resolve) => setTimeout(resolve, kOpenToDrawMs));
  const cold = await statsRound(worker);
  const rounds = [];
  for (let r = 0; r < kStatsRounds; ++r) rounds.push(await statsRound(worker));
  worker.terminate();
  return {lists: kStatsLists, seed: kFirstSeed, readyMs, coldDrawMs: cold.drawMs, coldWallMs: cold.wallMs,
          drawMs: Math.min(...rounds.map((r) => r.drawMs))};
}

run().catch((error) => {
  document.getElementById('status').textContent = 'Failed: ' + error.message;
});
