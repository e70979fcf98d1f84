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


async function run() {
  const module = await createHostmuster();
  const results = {};
  const body = document.querySelector('#results tbody');
  for (const c of kCases) {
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
  document.getElementById('status').textContent = 'Done.';
  document.body.dataset.results = JSON.stringify(results);
}

run().catch((error) => {
  document.getElementById('status').textContent = 'Failed: ' + error.message;
});
