// The Statistics view's worker: draws a series with the statistics layer
// compiled to WebAssembly, on this one thread, and reports progress between
// steps. The page stops it by ending the worker, so a step never has to
// look for a cancel.
'use strict';

importScripts('hostmuster_stats.js');

// Steps last about this long, so progress moves smoothly whether a press
// takes microseconds (a small target) or milliseconds (Use Min at 18000).
const kStepMs = 50;

let module = null;

async function draw({fragment, seed, lists}) {
  module ??= await createHostmusterStats();
  const run = new module.StatsRun(fragment, seed, lists);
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
