// The Statistics view's worker: draws a series with the statistics layer
// compiled to WebAssembly, on this one thread, and reports progress between
// steps. The page stops it by ending the worker, so a step never has to
// look for a cancel.
'use strict';

importScripts('hostmuster_stats.js');

// Steps last about this long, so progress moves smoothly whether a press
// takes microseconds (a small target) or milliseconds (Use Min at 18000).
const kStepMs = 50;

// The engine first runs a module on baseline code and optimises a function
// only once it has run for a while; a first series of 100,000 lists then
// took three times as long as the next one. A short series drawn as the
// worker starts (the view starts it when it opens, before any Draw)
// moves the hot code to the optimising tier before the user's series.
const kWarmUpSeries = 3;  // of 1,000 default lists each

const ready = createHostmusterStats().then((module) => {
  for (let i = 0; i < kWarmUpSeries; ++i) {
    const warmUp = new module.StatsRun('', String(i), 1000, undefined);
    warmUp.step(1000);
    warmUp.delete();
  }
  postMessage({type: 'ready'});
  return module;
});

// `constraints`: the collection and kept rows, {owned, kept}, each
// [{row, count}].
async function draw({fragment, seed, lists, constraints}) {
  const module = await ready;
  const run = new module.StatsRun(fragment, seed, lists, constraints);
  try {
    if (run.error()) {
      postMessage({type: 'error', error: run.error()});
      return;
    }
    const started = performance.now();
    let presses = 64;
    while (!run.finished()) {
      const stepStart = performance.now();
      const done = run.step(presses);
      const ms = performance.now() - stepStart;
      if (ms < kStepMs / 2) presses *= 2;
      else if (ms > kStepMs * 2 && presses > 1) presses = Math.ceil(presses / 2);
      postMessage({type: 'progress', done, lists});
    }
    postMessage({type: 'done', ms: performance.now() - started, json: run.json(),
                 csv: run.csv(), summary: run.summary()});
  } finally {
    run.delete();
  }
}

self.addEventListener('message', (event) => {
  draw(event.data).catch((error) => postMessage({type: 'error', error: error.message}));
});
