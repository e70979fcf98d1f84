// The Statistics view: what the page's inputs tend to draw, over a seeded
// series drawn in a worker by the same C++ code as hostmuster-cli --stats.
// Loaded by app.js when the view first opens. Charts are inline SVG drawn
// here, each with a table of its numbers; seeds stay decimal strings.
'use strict';

(() => {
  const kCounts = [1000, 10000, 100000, 1000000];
  const kDefaultCount = 10000;
  // A link draws at once only up to this many lists; more waits for Draw.
  const kLinkDrawLimit = 10000;
  const kShareTitle = 'Share of lists (%)';
  const kSvg = 'http://www.w3.org/2000/svg';
  const kFont = 'system-ui, "DejaVu Sans", sans-serif';
  const kBar = '#3a4f7a';

  const view = {
    // app.js's page: its module and window
    page: null,
    root: null,
    // kept between draws, so a second draw runs warm
    worker: null,
    drawing: false,
    // {fragment, seed, lists} of the series drawing or shown
    request: null,
    // {json, csv, summary} of the series shown
    result: null,
    // chart data of the series shown
    charts: [],
    // the width the charts were drawn at
    width: 0,
    // {owned, kept} the view draws with, and the link they came from; null
    // and '' while it draws with the window's.
    constraints: null,
    link: '',
  };

  function $(id) { return document.getElementById(id); }

  function make(tag, attributes = {}, text = '') {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    if (text) element.textContent = text;
    return element;
  }

  function grouped(count) { return count.toLocaleString('en-US'); }

  // A fresh 64-bit seed in decimal.
  function freshSeed() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
  }

  // ---- The view's controls ----

  function build() {
    // The page's main part while the list's is hidden.
    const root = make('section', {id: 'stats-view', class: 'stats', role: 'main',
                                  'aria-labelledby': 'stats-heading'});
    root.hidden = true;
    const head = make('div', {class: 'stats-head'});
    head.append(make('h2', {id: 'stats-heading', tabindex: '-1'}, 'Statistics'),
                make('button', {type: 'button', id: 'stats-close'}, 'Back to the list'));
    const inputs = make('p', {id: 'stats-inputs', class: 'stats-inputs'});
    const form = make('form', {class: 'stats-controls', id: 'stats-form'});
    const count = make('select', {id: 'stats-count'});
    for (const lists of kCounts) {
      const option = make('option', {value: String(lists)}, grouped(lists) + ' lists');
      option.selected = lists === kDefaultCount;
      count.append(option);
    }
    const seed = make('input', {type: 'text', id: 'stats-seed', inputmode: 'numeric',
                                autocomplete: 'off', spellcheck: 'false'});
    const countLabel = make('label', {for: 'stats-count'}, 'Lists');
    const seedLabel = make('label', {for: 'stats-seed'}, 'Seed');
    const buttons = make('div', {class: 'stats-buttons'});
    buttons.append(make('button', {type: 'submit', id: 'stats-draw'}, 'Draw'),
                   make('button', {type: 'button', id: 'stats-cancel', disabled: ''}, 'Cancel'));
    form.append(countLabel, count, seedLabel, seed, buttons);
    const progress = make('progress', {id: 'stats-progress', max: '1', value: '0',
                                       'aria-label': 'Lists drawn'});
    const status = make('p', {id: 'stats-status', class: 'stats-status', role: 'status'});
    const downloads = make('div', {class: 'stats-downloads', role: 'group',
                                   'aria-label': 'Downloads'});
    downloads.append(make('button', {type: 'button', id: 'stats-json', disabled: ''}, 'Download JSON'),
                     make('button', {type: 'button', id: 'stats-csv', disabled: ''}, 'Download CSV'));
    const charts = make('div', {id: 'stats-charts', class: 'stats-charts'});
    root.append(head, inputs, form, progress, status, downloads, charts);
    document.querySelector('main').after(root);

    $('stats-close').addEventListener('click', close);
    form.addEventListener('submit', (event) => { event.preventDefault(); draw(); });
    $('stats-cancel').addEventListener('click', cancel);
    $('stats-json').addEventListener('click', () => downloadReport('json'));
    $('stats-csv').addEventListener('click', () => downloadReport('csv'));
    charts.addEventListener('click', (event) => {
      const button = event.target.closest('[data-svg]');
      if (button) downloadSvg(button.dataset.svg);
    });
    window.addEventListener('resize', () => {
      if (!root.hidden && view.charts.length > 0 && chartWidth() !== view.width) drawCharts();
    });
    // Leaving the page ends the drawing with it.
    window.addEventListener('pagehide', stopWorker);
    view.root = root;
  }

  // The inputs the series draws from, as the window shows them.
  function describeInputs() {
    const s = view.page.window.state();
    const captions = new Map(view.page.module.controls().map((c) => [c.name, c.caption]));
    const on = (name) => s[name].checked;
    const options = ['Check1', 'CheckTryOrb', 'Check2'].filter(on).map((name) => captions.get(name));
    if (on('CheckMax')) options.push(captions.get('CheckMax') + ' ' + captions.get(on('OptMaxDouble') ? 'OptMaxDouble' : 'OptMaxNorm'));
    if (on('Checkmin')) options.push(captions.get('Checkmin') + ' ' + captions.get(on('OptMinHalf') ? 'OptMinHalf' : 'OptMinNorm'));
    const words = [s.List1[s.army], 'target ' + s.Text1, ...options].map((w) => w.replace(/&/g, ''));
    $('stats-inputs').textContent = 'For ' + words.join(', ') + constraintWords(s.army + 1) + '.';
  }

  // The collection and kept rows the series draws with, each [{row,
  // count}]: the view's own while it was opened with some (a link's),
  // else what the next press reads.
  function constraintsNow() {
    if (view.constraints) return view.constraints;
    const s = view.page.window.state();
    return {owned: s.owned, kept: s.kept};
  }

  // The collection and kept rows the next press reads: "; owned: Warriors
  // 20, Trolls 3; kept: Trolls 3", or nothing without them.
  function constraintWords(army) {
    const {owned, kept} = constraintsNow();
    const names = new Map(view.page.window.unitRows(army).map((u) => [u.row, u.name]));
    const list = (counts) => counts.map((c) => names.get(c.row) + ' ' + c.count).join(', ');
    return (owned.length > 0 ? '; owned: ' + list(owned) : '') +
           (kept.length > 0 ? '; kept: ' + list(kept) : '');
  }

  function setStatus(text, isError) {
    const status = $('stats-status');
    status.textContent = text;
    status.classList.toggle('error', Boolean(isError));
    status.setAttribute('role', isError ? 'alert' : 'status');
  }

  function setDrawing(drawing) {
    view.root.dataset.state = drawing ? 'drawing' : view.root.dataset.state;
    $('stats-draw').disabled = drawing;
    $('stats-cancel').disabled = !drawing;
    $('stats-count').disabled = drawing;
    $('stats-seed').readOnly = drawing;
    for (const id of ['stats-json', 'stats-csv']) $(id).disabled = drawing || !view.result;
  }

  // ---- Drawing in the worker ----

  function startWorker() {
    const worker = new Worker('stats-worker.js');
    worker.addEventListener('message', (event) => received(event.data));
    worker.addEventListener('error', (event) => {
      stopWorker();
      setStatus('The statistics could not be drawn: ' + (event.message || 'the worker failed') + '.', true);
      view.root.dataset.state = 'failed';
      setDrawing(false);
    });
    return worker;
  }

  function draw() {
    if (view.drawing) return false;
    const typed = $('stats-seed').value;
    const seed = view.page.module.readSeed(typed);
    if (seed.error) {
      setStatus(`The seed "${typed}" ${seed.error}. Nothing was drawn.`, true);
      view.root.dataset.state = 'refused';
      $('stats-seed').focus();
      $('stats-seed').select();
      return false;
    }
    const lists = Number($('stats-count').value);
    describeInputs();
    view.request = {fragment: view.page.window.fragment(), seed: seed.seed, lists,
                    constraints: constraintsNow(), army: view.page.window.state().army + 1};
    view.result = null;
    view.charts = [];
    $('stats-charts').textContent = '';
    // A target text too long for a link leaves the address without one,
    // as the list view does.
    const link = view.page.window.statsFragment(seed.seed, lists, view.link);
    history.replaceState(null, '', link ? '#' + link : location.pathname);
    const progress = $('stats-progress');
    progress.max = lists;
    progress.value = 0;
    view.root.dataset.done = '0';
    setStatus(`Drawing ${grouped(lists)} lists from seed ${seed.seed}…`, false);
    view.started = performance.now();
    view.worker ??= startWorker();
    view.worker.postMessage(view.request);
    view.drawing = true;
    setDrawing(true);
    return true;
  }

  function received(message) {
    if (message.type === 'ready') return;
    if (message.type === 'progress') {
      $('stats-progress').value = message.done;
      view.root.dataset.done = String(message.done);
      return;
    }
    view.drawing = false;
    if (message.type === 'error') {
      setStatus(message.error, true);
      view.root.dataset.state = 'failed';
    } else {
      view.result = {json: message.json, csv: message.csv, summary: message.summary};
      $('stats-progress').value = view.request.lists;
      const seconds = ((performance.now() - view.started) / 1000).toFixed(1);
      const summary = message.summary;
      // With a collection or kept rows, a press may give up; its share is of
      // all presses, every other share of the lists drawn. Said only when
      // some did.
      const gaveUp = summary.gaveUp === 0 ? '' :
          ` ${grouped(summary.gaveUp)} of ${grouped(view.request.lists)} presses ` +
          `(${percent(summary.gaveUpShare)}%) gave up after 10,000 attempts and drew no list.`;
      setStatus(`${grouped(summary.lists)} lists drawn from seed ${view.request.seed} in ` +
                `${seconds} s.${gaveUp} The same seed and count give the same numbers.`, false);
      view.charts = chartsOf(message.summary);
      drawCharts();
      view.root.dataset.state = 'done';
    }
    setDrawing(false);
  }

  // Ends the worker, and with it any drawing: a step in progress need not
  // finish. Returns whether it was drawing.
  function stopWorker() {
    const drawing = view.drawing;
    view.worker?.terminate();
    view.worker = null;
    view.drawing = false;
    return drawing;
  }

  function cancel() {
    const done = Number($('stats-progress').value);
    if (!stopWorker()) return;
    $('stats-progress').value = 0;
    setStatus(`Cancelled after ${grouped(done)} of ${grouped(view.request.lists)} lists; ` +
              'nothing is shown.', false);
    view.root.dataset.state = 'cancelled';
    setDrawing(false);
  }

  // ---- Charts: the same charts and tables as the Statistics window ----

  const percent = (share) => (100 * share).toFixed(1);

  // A row the collection or a kept count caps shows its cap in the chart;
  // the table shows the kept and the owned counts apart, each where the
  // draw had any, so the player sees which limit is which.
  function unitChart(summary, counts) {
    const {owned, kept} = view.request.constraints;
    const unitRows = new Set(view.page.window.unitRows(view.request.army).map((u) => u.row));
    const countsOf = (entries) => new Map(entries.map((c) => [c.row, String(c.count)]));
    const [ownedOf, keptOf] = [countsOf(owned), countsOf(kept)];
    const columns = [
      ...(kept.length > 0 ? [['Kept', (row) => keptOf.get(row) ?? '']] : []),
      ...(owned.length > 0 ? [['Owned', (row) => ownedOf.get(row) ??
                                                 (unitRows.has(row) ? 'no limit' : '')]] : []),
    ];
    return {
      key: counts ? 'unit_counts' : 'units',
      title: counts ? 'Mean count of each unit' : 'Lists holding each unit',
      horizontal: true,
      categoryTitle: 'Unit row',
      valueTitle: counts ? 'Mean count (units per list)' : kShareTitle,
      values: summary.units.map((u) => (counts ? u.meanCount : 100 * u.share)),
      decimals: counts ? 2 : 1,
      categories: summary.units.map((u) => (u.cap === null ? u.name : `${u.name} (cap ${u.cap})`)),
      headers: ['Unit', kShareTitle, 'Mean count', ...columns.map(([header]) => header)],
      rows: summary.units.map((u, row) => [u.name, percent(u.share), u.meanCount.toFixed(2),
                                           ...columns.map(([, text]) => text(row))]),
    };
  }

  function shareChart(key, title, category, rows) {
    return {
      key, title, horizontal: true, categoryTitle: category, valueTitle: kShareTitle,
      values: rows.map((r) => 100 * r.share), decimals: 1,
      categories: rows.map((r) => r.name),
      headers: [category, 'Lists', kShareTitle],
      rows: rows.map((r) => [r.name, String(r.lists), percent(r.share)]),
    };
  }

  function spreadChart(key, title, category, spread) {
    const single = (b) => b.from === b.to;
    return {
      key, title, horizontal: false, categoryTitle: category, valueTitle: kShareTitle,
      values: spread.bins.map((b) => 100 * b.share), decimals: 1,
      categories: spread.bins.map((b) => (single(b) ? String(b.from) : `${b.from}–${b.to}`)),
      headers: [category, 'Lists', kShareTitle],
      rows: spread.bins.map((b) => [single(b) ? String(b.from) : `${b.from} to ${b.to}`,
                                    String(b.lists), percent(b.share)]),
    };
  }

  // Units and points past the target always; the rest where the inputs
  // give them, as in the Statistics window.
  function chartsOf(summary) {
    const charts = [unitChart(summary, false), unitChart(summary, true),
                    spreadChart('past_target', 'Points by which the total passes the target',
                                'Points past the target (points)', summary.pastTarget)];
    if (summary.inputs.magic) {
      charts.push(shareChart('magic', 'Lists holding each magic item', 'Magic item', summary.magic));
    }
    if (summary.inputs.honours) {
      charts.push(shareChart('honour_titles', 'Lists holding each honour title',
                             'Battle honour title', summary.honourTitles));
    }
    if (summary.bloodlines.length > 0) {
      charts.push(shareChart('bloodlines', 'Lists ending with each bloodline', 'Bloodline',
                             summary.bloodlines));
    }
    if (summary.inputs.min) {
      charts.push(spreadChart('attempts', 'Attempts per press', 'Attempts per press (attempts)',
                              summary.attempts));
    }
    return charts;
  }

  // A round top a little above the longest bar and the step between its
  // ticks; a share never goes past 100%.
  function axis(chart) {
    const highest = Math.max(0, ...chart.values);
    let top = highest <= 0 ? 1 : highest * 1.08;
    const raw = top / 5;
    const magnitude = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 2.5, 5, 10].map((m) => m * magnitude).find((s) => s >= raw);
    top = Math.ceil(top / step - 1e-9) * step;
    if (chart.valueTitle === kShareTitle && top > 100) return {top: 100, step: 20};
    return {top, step};
  }

  function svgElement(tag, attributes, text) {
    const element = document.createElementNS(kSvg, tag);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, String(value));
    if (text !== undefined) element.textContent = text;
    return element;
  }

  function label(x, y, text, attributes = {}) {
    return svgElement('text', {x, y, 'font-family': kFont, 'font-size': 12, fill: '#000', ...attributes},
                      text);
  }

  const tickText = (value) => String(Number(value.toFixed(4)));

  // Categories down the left, each name above its bar so that long unit
  // names keep the chart narrow enough for a phone.
  function horizontalChart(svg, chart, width) {
    const top = 32;
    const row = 34;
    const left = 24;
    const right = width - 48;
    const bottom = top + row * chart.values.length;
    const {top: axisTop, step} = axis(chart);
    const x = (value) => left + (right - left) * value / axisTop;
    for (let tick = 0; tick <= axisTop + 1e-9; tick += step) {
      svg.append(svgElement('line', {x1: x(tick), x2: x(tick), y1: top, y2: bottom, stroke: '#d0d0d0'}),
                 label(x(tick), bottom + 16, tickText(tick), {'text-anchor': 'middle'}));
    }
    chart.values.forEach((value, i) => {
      const y = top + i * row;
      // Ringed in the ground's colour, so that no grid line runs through it.
      svg.append(label(left, y + 12, chart.categories[i],
                       {'font-size': 13, stroke: '#fff', 'stroke-width': 4, 'paint-order': 'stroke',
                        class: 'chart-halo'}),
                 svgElement('rect', {x: left, y: y + 16, width: Math.max(0, x(value) - left),
                                     height: 12, fill: kBar}),
                 label(x(value) + 4, y + 27, value.toFixed(chart.decimals)));
    });
    svg.append(label((left + right) / 2, bottom + 36, chart.valueTitle, {'text-anchor': 'middle'}),
               label(0, 0, chart.categoryTitle, {'text-anchor': 'middle',
                     transform: `translate(12 ${(top + bottom) / 2}) rotate(-90)`}));
    return bottom + 48;
  }

  // Bins along the bottom, their labels turned upright when they would
  // not fit side by side.
  function verticalChart(svg, chart, width) {
    const top = 40;
    const left = 56;
    const right = width - 12;
    const count = Math.max(1, chart.values.length);
    const slot = (right - left) / count;
    const longest = Math.max(0, ...chart.categories.map((c) => c.length));
    const upright = longest * 7 > slot - 4;
    const plotBottom = top + 180;
    const labelsBottom = plotBottom + (upright ? longest * 7 + 12 : 20);
    const {top: axisTop, step} = axis(chart);
    const y = (value) => plotBottom - (plotBottom - top) * value / axisTop;
    for (let tick = 0; tick <= axisTop + 1e-9; tick += step) {
      svg.append(svgElement('line', {x1: left, x2: right, y1: y(tick), y2: y(tick), stroke: '#d0d0d0'}),
                 label(left - 6, y(tick) + 4, tickText(tick), {'text-anchor': 'end'}));
    }
    chart.values.forEach((value, i) => {
      const middle = left + slot * (i + 0.5);
      svg.append(svgElement('rect', {x: middle - slot * 0.4, y: y(value), width: slot * 0.8,
                                     height: Math.max(0, plotBottom - y(value)), fill: kBar}));
      svg.append(upright
          ? label(0, 0, chart.categories[i], {'text-anchor': 'end',
                  transform: `translate(${middle + 4} ${plotBottom + 6}) rotate(-90)`})
          : label(middle, plotBottom + 16, chart.categories[i], {'text-anchor': 'middle'}));
    });
    svg.append(label((left + right) / 2, labelsBottom + 16, chart.categoryTitle, {'text-anchor': 'middle'}),
               label(0, 0, chart.valueTitle, {'text-anchor': 'middle',
                     transform: `translate(14 ${(top + plotBottom) / 2}) rotate(-90)`}));
    return labelsBottom + 28;
  }

  function chartSvg(chart, width) {
    const svg = svgElement('svg', {xmlns: kSvg, width, role: 'img',
                                   'aria-label': chart.title + ': chart; the table below holds its numbers'});
    svg.append(svgElement('title', {}, chart.title));
    const background = svgElement('rect', {x: 0, y: 0, width, fill: '#fff', class: 'chart-ground'});
    svg.append(background,
               label(width / 2, 20, chart.title, {'text-anchor': 'middle', 'font-size': 14,
                                                  'font-weight': 'bold'}));
    const height = (chart.horizontal ? horizontalChart : verticalChart)(svg, chart, width);
    svg.setAttribute('height', height);
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    background.setAttribute('height', height);
    return svg;
  }

  function chartTable(chart) {
    const table = make('table', {class: 'stats-table'});
    table.createCaption().textContent = chart.title + ': the numbers';
    const head = table.createTHead().insertRow();
    for (const header of chart.headers) head.append(make('th', {scope: 'col'}, header));
    const body = table.createTBody();
    for (const cells of chart.rows) {
      const row = body.insertRow();
      cells.forEach((cell, i) => row.append(make(i === 0 ? 'th' : 'td', i === 0 ? {scope: 'row'} : {}, cell)));
    }
    return table;
  }

  function chartWidth() {
    return Math.round(Math.min(720, Math.max(280, $('stats-charts').clientWidth)));
  }

  function drawCharts() {
    const container = $('stats-charts');
    container.textContent = '';
    view.width = chartWidth();
    // The charts run long on a phone: a line of links to each.
    const jump = make('nav', {class: 'stats-jump', 'aria-label': 'Charts'});
    for (const chart of view.charts) {
      jump.append(make('a', {href: '#stats-chart-' + chart.key}, chart.title));
    }
    // Not the address: a new fragment would start the page afresh.
    jump.addEventListener('click', (event) => {
      const link = event.target.closest('a');
      if (!link) return;
      event.preventDefault();
      $(link.getAttribute('href').slice(1)).scrollIntoView();
    });
    container.append(jump);
    for (const chart of view.charts) {
      const figure = make('figure', {class: 'stats-chart', id: 'stats-chart-' + chart.key});
      const button = make('button', {type: 'button', 'data-svg': chart.key,
                                     'aria-label': `Download chart as SVG: ${chart.title}`},
                          'Download chart as SVG');
      figure.append(chartSvg(chart, view.width), button, chartTable(chart));
      container.append(figure);
    }
  }

  // ---- Downloads, named after the army, the target and the seed ----

  function fileName(what, extension) {
    const summary = view.result.summary;
    const part = (text) => text.trim().toLowerCase().replace(/[^a-z0-9.]+/g, '-')
                               .replace(/^-+|-+$/g, '') || 'none';
    return `hostmuster-${what}-${part(summary.army)}-${part(summary.target)}-seed${summary.seed}.${extension}`;
  }

  function save(content, type, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([content], {type: type + ';charset=utf-8'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  function downloadReport(format) {
    if (!view.result) return;
    const types = {json: 'application/json', csv: 'text/csv'};
    save(view.result[format], types[format], fileName('stats', format));
  }

  function downloadSvg(key) {
    const svg = document.querySelector(`#stats-chart-${key} svg`);
    if (!svg || !view.result) return;
    const text = '<?xml version="1.0" encoding="UTF-8"?>\n' +
                 new XMLSerializer().serializeToString(svg) + '\n';
    save(text, 'image/svg+xml', fileName(key.replace(/_/g, '-'), 'svg'));
  }

  // ---- Opening and leaving the view ----

  // Opens the view for the window's inputs. `options.lists` and
  // `options.seed` come from a link; a link with a seed and at most
  // kLinkDrawLimit lists draws at once.
  function open(page, options = {}) {
    view.page = page;
    // A link's collection and kept rows are the view's alone, until it
    // closes.
    if (options.link) {
      view.link = options.link;
      view.constraints = options.constraints;
    }
    if (!view.root) build();
    if (kCounts.includes(options.lists)) $('stats-count').value = String(options.lists);
    if (options.seed) $('stats-seed').value = options.seed;
    else if (!$('stats-seed').value) $('stats-seed').value = freshSeed();
    describeInputs();
    // Numbers drawn for other inputs would pass for these ones.
    const inputs = (fragment, constraints) => fragment.replace(/&seed=\d+/, '') +
                                              JSON.stringify(constraints);
    if (view.request && inputs(view.request.fragment, view.request.constraints) !==
                        inputs(page.window.fragment(), constraintsNow())) {
      view.result = null;
      view.charts = [];
      $('stats-charts').textContent = '';
      $('stats-progress').value = 0;
      setStatus('', false);
      setDrawing(false);
    }
    document.querySelector('main').hidden = true;
    view.root.hidden = false;
    // The list's own buttons have nothing to act on here.
    document.body.classList.add('stats-open');
    // Started now, so that it is loaded and warm by the time Draw is pressed.
    view.worker ??= startWorker();
    $('stats-heading').focus();
    const lists = Number($('stats-count').value);
    if (options.seed && lists <= kLinkDrawLimit) draw();
  }

  function close() {
    // ends the worker, drawing or not
    cancel();
    view.root.hidden = true;
    document.querySelector('main').hidden = false;
    document.body.classList.remove('stats-open');
    const shown = view.page.shown;
    history.replaceState(null, '', shown && shown.fragment !== null ? '#' + shown.fragment
                                                                    : location.pathname);
    focusAction('stats');
    view.constraints = null;
    view.link = '';
  }

  // The link to the open view with its count and the seed shown; "" while
  // the view is closed or the seed text is not a seed.
  function fragment() {
    if (!view.root || view.root.hidden) return '';
    return view.page.window.statsFragment($('stats-seed').value, Number($('stats-count').value),
                                          view.link);
  }

  window.hostmusterStats = {
    open,
    close,
    fragment,
    // For the browser tests: the reports of the series shown.
    result: () => view.result && {json: view.result.json, csv: view.result.csv},
  };
})();
