// The page: builds the window's controls from the control table, forwards
// every user action to the window layer (compiled to WebAssembly) and
// draws the state it returns. No option rule lives here. Seeds stay
// decimal strings: a JavaScript number cannot hold 64 bits.
'use strict';

const page = {
  module: null,
  window: null,
  // control name -> element that shows it
  elements: new Map(),
  // {text, fragment, whole} of the list on screen: its text, its link's
  // fragment (null when too long for a link) and its whole fragment
  shown: null,
  // the module of files, once asked for
  files: null,
  // the reading of the stored collection, while it runs or once it ran
  savedCollection: null,
  // the last write of the collection to the browser's storage
  saving: Promise.resolve(),
  armyLines: [],
  // the Statistics view, once its code has loaded
  stats: null,
  // the army (1 to 13) the collection editor shows
  collectionArmy: 0,
  // the players' own armies' code (armies.js), once asked for
  armies: null,
  // whether the window is the module of files' one, which reads armies
  full: false,
};

// The player's collection lives in the browser's storage as the bytes of a
// collection file: armies and rows by name, so it outlives any renumbering
// and can be exported as it is.
const kCollectionKey = 'hostmuster-collection';

function $(id) { return document.getElementById(id); }

function showMessage(text, isError) {
  const message = $('message');
  // text only, never markup
  message.textContent = text;
  message.hidden = text === '';
  message.classList.toggle('error', Boolean(isError));
  message.setAttribute('role', isError ? 'alert' : 'status');
}

// ---- Building the controls from the control table ----

function place(element, entry, position) {
  element.style.setProperty('--left', position.left + 'px');
  element.style.setProperty('--top', position.top + 'px');
  element.style.setProperty('--width', entry.width + 'px');
  element.style.setProperty('--height', entry.height + 'px');
  element.classList.add('control', 'c-' + entry.name);
  element.dataset.control = entry.name;
  if (entry.tooltip) element.title = entry.tooltip;
}

function makeListBox(entry) {
  const list = document.createElement('div');
  list.id = entry.name;
  list.tabIndex = 0;
  list.className = 'listbox';
  if (entry.name === 'List1') {
    list.setAttribute('role', 'listbox');
    list.setAttribute('aria-labelledby', 'Label1');
    list.addEventListener('click', (event) => {
      const option = event.target.closest('[role=option]');
      if (option) selectArmy(Number(option.dataset.index));
    });
    list.addEventListener('keydown', armyKeys);
  } else {
    list.setAttribute('role', 'list');
    list.setAttribute('aria-label', entry.tooltip);
    list.addEventListener('scroll', () => scrollInStep(list));
  }
  return list;
}

function makeCheck(entry, type, group) {
  const label = document.createElement('label');
  const input = document.createElement('input');
  input.type = type;
  input.id = entry.name;
  if (group) input.name = group;
  const caption = document.createElement('span');
  caption.textContent = entry.caption;
  label.append(input, caption);
  label.className = type === 'checkbox' ? 'check' : 'option';
  // The browser has already toggled the box; the window layer decides what
  // follows and the state is drawn again from it.
  input.addEventListener('change', () => act(() => page.window.click(entry.name)));
  return label;
}

function makeElement(entry) {
  switch (entry.kind) {
    case 'ListBox': return makeListBox(entry);
    case 'CheckBox': return makeCheck(entry, 'checkbox');
    case 'OptionButton': return makeCheck(entry, 'radio', 'group-' + entry.container);
    case 'CommandButton': {
      const button = document.createElement('button');
      button.type = 'button';
      button.id = entry.name;
      button.textContent = entry.caption;
      button.addEventListener('click', () => command(entry.name));
      return button;
    }
    case 'TextBox': {
      const input = document.createElement('input');
      input.type = 'text';
      input.id = entry.name;
      input.inputMode = 'decimal';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('aria-labelledby', 'Label4');
      input.addEventListener('input', () => act(() => page.window.typeTarget(input.value)));
      return input;
    }
    case 'Label': {
      const label = document.createElement(entry.name === 'Label2' ? 'output' : 'span');
      label.id = entry.name;
      label.className = 'label';
      if (entry.name === 'Label2') label.setAttribute('aria-labelledby', 'Label3 Label2');
      return label;
    }
    case 'Frame': {
      const frame = document.createElement('div');
      frame.id = entry.name;
      frame.className = 'frame';
      if (entry.caption) {
        const legend = document.createElement('span');
        legend.className = 'legend';
        legend.textContent = entry.caption;
        frame.append(legend);
        frame.setAttribute('aria-hidden', 'true');
      } else {
        frame.setAttribute('role', 'radiogroup');
      }
      return frame;
    }
  }
  return document.createElement('div');
}

// Frames 2 and 3 hold the option buttons of Use Min and Use Max; the
// check box that governs each pair names its group.
const kGroupNames = {Frame2: 'Use Min', Frame3: 'Use Max'};

// The result columns, and the height of their lines and borders in
// pixels, as style.css draws them (.listbox).
const kResultColumns = ['List2', 'List3', 'List4'];
const kListLine = 16;
const kListBorder = 2;

function buildWindow() {
  const specs = page.module.controls();
  const byName = new Map(specs.map((s) => [s.name, s]));
  const root = $('window');
  root.textContent = '';
  const size = page.module.clientSize();
  root.style.setProperty('--client-width', size.width + 'px');
  root.style.setProperty('--client-height', size.height + 'px');
  // In tab order, so the page's Tab key visits controls as the window's does.
  const ordered = [...specs].sort((a, b) => a.tabIndex - b.tabIndex);
  for (const entry of ordered) {
    const element = makeElement(entry);
    const container = byName.get(entry.container);
    let position = {left: entry.left, top: entry.top};
    let parent = root;
    if (container && container.name !== 'Frame1') {
      // a radiogroup frame
      parent = page.elements.get(container.name);
    } else if (container) {
      position = {left: entry.left + container.left, top: entry.top + container.top};
    }
    if (entry.kind === 'Frame' && kGroupNames[entry.name]) {
      element.setAttribute('aria-label', kGroupNames[entry.name]);
    }
    place(element, entry, position);
    if (kResultColumns.includes(entry.name)) {
      // Whole lines only, so that the line at the foot (the TOTAL, often)
      // is never cut in half.
      const lines = Math.floor((entry.height - 2 * kListBorder) / kListLine);
      element.style.setProperty('--height', lines * kListLine + 2 * kListBorder + 'px');
    }
    parent.append(element);
    page.elements.set(entry.name, element);
  }
}

// ---- Drawing the state ----

function setLines(list, lines, makeItem) {
  if (list.dataset.lines === JSON.stringify(lines)) return false;
  list.dataset.lines = JSON.stringify(lines);
  list.textContent = '';
  lines.forEach((line, index) => list.append(makeItem(line, index)));
  return true;
}

function drawCheck(name, state) {
  const input = $(name);
  input.checked = state.checked;
  input.disabled = !state.enabled;
  input.parentElement.classList.toggle('grey', state.grey);
}

function draw() {
  const s = page.window.state();
  page.armyLines = s.List1;
  setLines($('List1'), s.List1, (line, index) => {
    const option = document.createElement('div');
    option.setAttribute('role', 'option');
    option.id = 'army-' + index;
    option.dataset.index = index;
    option.textContent = line;
    return option;
  });
  const army = $('List1');
  for (const option of army.children) {
    const selected = Number(option.dataset.index) === s.army;
    option.setAttribute('aria-selected', String(selected));
    if (selected) army.setAttribute('aria-activedescendant', option.id);
  }
  if (page.full) window.hostmusterArmies.onDraw(s);
  const kept = new Set(s.kept.map((k) => k.row));
  for (const name of ['List2', 'List3', 'List4']) {
    setLines($(name), s[name], (line) => {
      const item = document.createElement('div');
      item.setAttribute('role', 'listitem');
      item.textContent = line === '' ? '\u00a0' : line;
      return item;
    });
    // Marked by weight and colour only: the line's text is the list's.
    [...$(name).children].forEach((item, row) => item.classList.toggle('kept', kept.has(row)));
  }
  for (const name of ['Check1', 'Check2', 'CheckTryOrb', 'CheckMax', 'Checkmin',
                      'OptMaxNorm', 'OptMaxDouble', 'OptMinNorm', 'OptMinHalf']) {
    drawCheck(name, s[name]);
  }
  const target = $('Text1');
  if (target.value !== s.Text1) target.value = s.Text1;
  for (const name of ['Label1', 'Label2', 'Label3', 'Label4']) $(name).textContent = s[name];
  drawTable(s);
  drawKeepStatus(s);
  return s;
}

// How many rows are kept and how many the collection caps, in the
// window's words.
function drawKeepStatus(s) {
  const status = $('keep-status');
  status.textContent = s.keepStatus;
  // which rows, for the player who wonders
  status.title = s.keepRows;
  status.hidden = s.keepStatus === '';
}

function drawTable(s) {
  const body = $('list-table').tBodies[0];
  body.textContent = '';
  const rows = Math.max(s.List2.length, s.List3.length, s.List4.length);
  const keepable = new Set(s.keepable);
  const kept = new Set(s.kept.map((k) => k.row));
  for (let i = 0; i < rows; ++i) {
    const row = body.insertRow();
    for (const column of [s.List3, s.List2, s.List4]) {
      row.insertCell().textContent = column[i] ?? '';
    }
    const cell = row.insertCell();
    cell.className = 'keep-column';
    row.classList.toggle('kept', kept.has(i));
    if (!keepable.has(i)) continue;
    // A toggle whose name stays put while aria-pressed tells its state.
    const toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.id = 'keep-' + i;
    toggle.className = 'keep';
    toggle.dataset.row = i;
    toggle.textContent = 'Keep';
    toggle.setAttribute('aria-label', 'Keep ' + s.List3[i] + ' ' + s.List2[i]);
    toggle.setAttribute('aria-pressed', String(kept.has(i)));
    cell.append(toggle);
  }
  $('sheet').classList.toggle('empty', rows === 0);
}

// Runs a user action on the window layer and draws what follows.
function act(action) {
  action();
  return draw();
}

// ---- Controls whose meaning is the page's own ----

function selectArmy(index) {
  act(() => page.window.selectArmy(index));
  const option = $('army-' + index);
  if (option) option.scrollIntoView({block: 'nearest'});
}

function armyKeys(event) {
  const count = page.armyLines.length;
  const current = page.window.state().army;
  const moves = {ArrowDown: current + 1, ArrowUp: current - 1, Home: 0, End: count - 1,
                 PageDown: current + 8, PageUp: current - 8};
  let next = moves[event.key];
  if (next === undefined && event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
    // Type-ahead: the next army starting with the letter typed.
    const letter = event.key.toLowerCase();
    for (let step = 1; step <= count; ++step) {
      const index = (current + step) % count;
      if (page.armyLines[index].toLowerCase().startsWith(letter)) { next = index; break; }
    }
  }
  if (next === undefined) return;
  event.preventDefault();
  selectArmy(Math.max(0, Math.min(count - 1, next)));
}

// The three result columns scroll together.
function scrollInStep(source) {
  for (const name of ['List2', 'List3', 'List4']) {
    const list = $(name);
    if (list !== source && list.scrollTop !== source.scrollTop) list.scrollTop = source.scrollTop;
  }
}

async function command(name) {
  if (name === 'CmdGenerate') {
    await collectionRead();
    generate(null);
  } else if (name === 'CmdExt') {
    page.window.click('CmdExt');
    // Its code loads when pressed: no first list needs it.
    loadScript('ended.js');
  }
}

// Generate from a fresh seed (seed null) or a given decimal seed. A press
// refused or given up shows its line and leaves the list on show; a press
// whose collection ran out shows the list and its line.
function generate(seed) {
  const s = act(() => (seed === null ? page.window.click('CmdGenerate')
                                     : page.window.generateWithSeed(seed)));
  const {end, line} = s.press;
  if (end === 'refused' || end === 'gaveUp') {
    // The shared line says why; the page adds what it means here.
    showPressLine(line.replace(/\.$/, '') + '. Nothing was drawn' +
                  (page.shown ? '; the list on show stays.' : '.'), true);
    $('press-news').textContent = '';
    bringIntoView($('press-message'));
    return;
  }
  showPressLine(end === 'ranOut' ? line : '', false);
  listShown(s);
  $('press-news').textContent = 'New list: ' + s.Label3 + ' ' + s.Label2 + '.';
  bringIntoView(end === 'ranOut' ? $('press-message') : $('sheet'));
}

// A press's own line, under the window where the press was made: a
// refusal, a give-up or a list that ran out.
function showPressLine(line, isError) {
  const message = $('press-message');
  message.textContent = line;
  message.hidden = line === '';
  message.classList.toggle('error', Boolean(isError));
  message.setAttribute('role', isError ? 'alert' : 'status');
}

// On a phone the result lies below the controls: after a press, what it
// brought (the message, else the list) is scrolled into view. On a desktop
// the window's own columns show the list, and only a message may need it.
function bringIntoView(element) {
  const phone = matchMedia('(max-width: 760px), (pointer: coarse)').matches;
  if (!phone && element.id === 'sheet') return;
  element.scrollIntoView({block: phone ? 'start' : 'nearest'});
}

// Keeps or stops keeping a row of the shown list at its count.
function toggleKeep(toggle) {
  const row = Number(toggle.dataset.row);
  act(() => page.window.keep(row, toggle.getAttribute('aria-pressed') !== 'true'));
  // the table was drawn anew
  $('keep-' + row)?.focus();
}

// The address carries the list only when the link reads back: a long
// target text can make it too long, and then the address carries none.
// `state` is the window's state after the press.
function listShown(state) {
  const whole = page.window.fragment();
  const fragment = page.window.fragmentFits() ? whole : null;
  page.shown = {text: page.window.listText(), fragment, whole};
  history.replaceState(null, '', location.pathname + location.search +
                                 (fragment === null ? '' : '#' + fragment));
  for (const id of ['copy', 'print', 'download-json', 'download-txt']) $(id).disabled = false;
  drawSheetHeader(page.shown.text);
  showSeed(state);
  if (!document.body.dataset.firstListMs) {
    document.body.dataset.firstListMs = String(Math.round(performance.now()));
  }
}

// The seed of the shown list, with its army and target, as the window's
// status bar shows it: the address is not the only place to read it.
function showSeed(s) {
  const status = $('seed-status');
  status.textContent = 'Seed ' + s.seed + ' \u00b7 ' + s.List1[s.army] + ' \u00b7 ' + s.Text1;
  status.hidden = false;
}

// The header of the list's text (army, target, options, seed, program)
// heads the table and the printed list too, a label and its value a row.
// The text pads every label to one width, so values start in one column.
function drawSheetHeader(text) {
  const lines = text.split('\n\n')[0].split('\n');
  const column = Math.max(...lines.map((line) => line.indexOf(':'))) + 2;
  const header = $('sheet-header');
  header.textContent = '';
  for (const line of lines) {
    const term = document.createElement('dt');
    term.textContent = line.slice(0, line.indexOf(':') + 1);
    const value = document.createElement('dd');
    value.textContent = line.slice(column);
    header.append(term, value);
  }
}

// ---- The list leaving the page ----

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch (error) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'offscreen';
    document.body.append(area);
    area.select();
    const copied = document.execCommand('copy');
    area.remove();
    return copied;
  }
}

async function copyList() {
  if (!page.shown) return;
  showMessage(await copyText(page.shown.text) ? 'List copied.' : 'The list could not be copied.',
              false);
}

const kTooLongForALink = 'The target text is too long for a link.';
// The longest link the page reads back (lists::kMaxShareLinkSize).
const kLongestLink = 8192;

async function share() {
  // In the Statistics view the link opens that view with its count and seed.
  const statsFragment = window.hostmusterStats?.fragment() || '';
  const fits = statsFragment ? statsFragment.length <= kLongestLink
             : page.shown ? page.shown.fragment !== null
                          : page.window.fragmentFits();
  if (!fits) {
    showMessage((page.full && window.hostmusterArmies.tooLongForALink()) || kTooLongForALink, true);
    return;
  }
  const fragment = statsFragment ||
                   (page.shown ? page.shown.fragment : page.window.fragment());
  const url = location.origin + location.pathname + '#' + fragment;
  if (navigator.share) {
    try {
      await navigator.share({title: 'Hostmuster list', url});
      return;
    } catch (error) {
      if (error.name === 'AbortError') return;
    }
  }
  showMessage(await copyText(url) ? 'Link copied.' : 'The link could not be copied.', false);
}

function saveFile(content, type, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([content], {type: type + ';charset=utf-8'}));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// The list file is written by the module of files, from the list's whole
// fragment: the same inputs, collection, kept rows and seed draw it there.
async function download(format) {
  if (!page.shown) return;
  const {text, whole} = page.shown;
  const seed = page.window.state().seed;
  let content = text;
  if (format === 'json') {
    try {
      content = page.full ? page.module.listJson(page.window)
                          : (await filesModule()).listFile(whole);
    } catch (error) {
      showMessage('The list file could not be written: ' + error.message + '.', true);
      return;
    }
  }
  if (!content) return;
  const names = {json: '.hostmuster.json', txt: '.txt'};
  const types = {json: 'application/json', txt: 'text/plain'};
  saveFile(content, types[format], 'hostmuster-' + seed + names[format]);
}

function wireActions() {
  $('copy').addEventListener('click', copyList);
  $('print').addEventListener('click', () => window.print());
  $('share').addEventListener('click', share);
  $('stats').addEventListener('click', () => collectionRead().then(() => openStats({})));
  const formats = page.module.downloadFormats();
  for (const format of ['json', 'txt']) {
    const button = $('download-' + format);
    button.hidden = !formats.includes(format);
    button.addEventListener('click', () => download(format));
  }
}

// ---- The bar's actions, gathered in one menu on narrow screens ----

// Focus back where the player left it: on the action's button, or on the
// menu button while the action sits in the closed menu.
function focusAction(id) {
  ($(id).offsetParent ? $(id) : $('actions-menu')).focus();
}

// The menu's code loads at its first press, opens the menu and takes the
// button over; a load that fails leaves the next press to try again.
function wireMenu() { $('actions-menu').onclick = () => loadScript('menu.js'); }

// Resolves once the script at `src` has run.
function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(src + ' did not load'));
    document.head.append(script);
  });
}

// Calls `handler` with the file picked in the file input `id`.
function onFilePicked(id, handler) {
  $(id).addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) handler(file);
  });
}

// ---- The player's collection ----

// The module that reads and writes files (collection files, list files),
// loaded when a file is first needed: the first list never waits for it.
function filesModule() {
  page.files ??= loadScript('hostmuster_files.js').then(() => createHostmusterFiles()).catch((error) => {
    // a later use tries again
    page.files = null;
    throw error;
  });
  return page.files;
}

// The collection as the bytes of a collection file, as hostmuster-cli
// writes and reads it; with the players' armies' part where the window
// lists them.
async function collectionText() {
  const files = await filesModule();
  return page.full ? files.collectionText(page.window)
                   : files.writeCollection(page.window.collection());
}

// Reads a collection file's text and, when all of it is sound, makes it the
// whole collection. Resolves to '' or why it was not read, changing nothing.
async function readCollection(text) {
  if (page.full) return page.module.readCollectionInto(page.window, text);
  const read = (await filesModule()).readCollection(text);
  if (read.error) return read.error;
  page.window.setCollection(read.collection);
  return '';
}

function clearArmy(army) {
  for (const unit of page.window.unitRows(army)) page.window.setOwned(army, unit.row, null);
}

function stored(key) {
  try {
    return localStorage.getItem(key);
  } catch (error) {
    // storage turned off: lists are drawn without a collection or armies
    return null;
  }
}

// Read once the first list is on show; until it is read, the presses and
// views that would draw with it wait for it (collectionRead).
async function loadSavedCollection(text) {
  let error;
  try {
    error = await readCollection(text);
  } catch (failure) {
    error = failure.message;
  }
  if (error) {
    showMessage('Your saved collection could not be read (' + error + '); lists are drawn ' +
                'without it until you change it.', true);
  }
  draw();
}

function collectionRead() { return page.savedCollection ?? Promise.resolve(); }

// Writes follow one another in the order the changes came.
function saveCollection() {
  page.saving = page.saving.then(async () => {
    try {
      localStorage.setItem(kCollectionKey, await collectionText());
    } catch (error) {
      setCollectionStatus('This browser does not keep the collection (' + error.message +
                          '); it holds until the page closes.');
    }
  });
}

function setCollectionStatus(text) { $('collection-status').textContent = text; }

async function openCollection() {
  await collectionRead();
  const s = page.window.state();
  page.collectionArmy = s.army + 1;
  $('collection-heading').textContent = 'My Collection: ' + s.List1[s.army];
  drawCollectionRows();
  setCollectionStatus('');
  $('collection').showModal();
}

function drawCollectionRows() {
  const container = $('collection-rows');
  container.textContent = '';
  for (const unit of page.window.unitRows(page.collectionArmy)) {
    const label = document.createElement('label');
    label.htmlFor = 'own-' + unit.row;
    label.textContent = unit.name;
    const input = document.createElement('input');
    input.type = 'text';
    input.id = 'own-' + unit.row;
    input.dataset.row = unit.row;
    input.inputMode = 'numeric';
    input.autocomplete = 'off';
    input.placeholder = 'no limit';
    input.value = unit.owned === null ? '' : String(unit.owned);
    input.addEventListener('input', () => ownedTyped(input, unit.name));
    container.append(label, input);
  }
}

// Each change applies at once, as the window's spin boxes do; a text that
// is not a count the window takes is marked and changes nothing.
function ownedTyped(input, name) {
  const text = input.value.trim();
  // digits as written, one spelling a number: "03" and "3.0" are not counts
  const count = text === '' ? null : /^(0|[1-9]\d*)$/.test(text) ? Number(text) : NaN;
  const valid = page.window.setOwned(page.collectionArmy, Number(input.dataset.row), count);
  input.setAttribute('aria-invalid', String(!valid));
  if (!valid) {
    setCollectionStatus(name + ': a whole number from 0 to ' + page.module.mostOwned +
                        ', or empty for no limit.');
    return;
  }
  saveCollection();
  setCollectionStatus('');
  draw();
}

function clearCollection() {
  clearArmy(page.collectionArmy);
  saveCollection();
  drawCollectionRows();
  setCollectionStatus('No limits on any row.');
  draw();
}

async function exportCollection() {
  let text;
  try {
    text = await collectionText();
  } catch (error) {
    setCollectionStatus('The collection could not be exported: ' + error.message + '.');
    return;
  }
  saveFile(text, 'application/json', 'hostmuster-collection.json');
}

// The whole file replaces the whole collection, every army's.
async function importCollection(file) {
  // The command line's limit; a file this size holds every row many times.
  const kMostBytes = 1024 * 1024;
  let error;
  try {
    error = file.size > kMostBytes ? 'larger than 1 MiB' : await readCollection(await file.text());
  } catch (failure) {
    error = failure.message;
  }
  if (error) {
    setCollectionStatus(file.name + ' could not be read: ' + error +
                        '. Your collection is unchanged.');
    return;
  }
  saveCollection();
  drawCollectionRows();
  setCollectionStatus('Imported ' + file.name + ' for every army.');
  draw();
}

function wireCollection() {
  $('collection-open').addEventListener('click', openCollection);
  $('collection-clear').addEventListener('click', clearCollection);
  $('collection-export').addEventListener('click', exportCollection);
  $('collection-import').addEventListener('click', () => $('collection-file').click());
  onFilePicked('collection-file', importCollection);
  $('collection').addEventListener('close', () => focusAction('collection-open'));
  $('list-table').addEventListener('click', (event) => {
    const toggle = event.target.closest('button.keep');
    if (toggle) toggleKeep(toggle);
  });
  // A change made in another tab of the page.
  window.addEventListener('storage', (event) => {
    if (event.key !== kCollectionKey) return;
    const changed = async () => {
      // An unreadable one leaves the collection in use as it is.
      if (event.newValue === null) page.armyLines.forEach((line, index) => clearArmy(index + 1));
      else await readCollection(event.newValue).catch(() => '');
      if ($('collection').open) drawCollectionRows();
      draw();
    };
    page.savedCollection = collectionRead().then(changed);
  });
}

// ---- The Statistics view, whose code loads when it first opens ----

function openStats(options) {
  if (!page.stats) {
    const style = document.createElement('link');
    style.rel = 'stylesheet';
    style.href = 'stats.css';
    document.head.append(style);
    page.stats = loadScript('stats.js').then(() => window.hostmusterStats);
  }
  return page.stats.then((stats) => stats.open(page, options)).catch((error) => {
    page.stats = null;
    showMessage('The statistics could not be opened: ' + error.message, true);
  });
}

// ---- The players' own armies, whose code loads when first needed ----

function armies() {
  page.armies ??= loadScript('armies.js').then(() => window.hostmusterArmies).catch((error) => {
    page.armies = null;
    showMessage('The armies could not be opened: ' + error.message, true);
    throw error;
  });
  return page.armies;
}

function wireArmies() {
  $('army-open').addEventListener('click', () => $('army-file').click());
  $('list-open').addEventListener('click', () => $('list-file').click());
  onFilePicked('list-file', (file) => armies().then((code) => code.openList(file)));
  onFilePicked('army-file', (file) => armies().then((code) => code.openFile(file)));
  $('army-remove').addEventListener('click', () => window.hostmusterArmies.removeSelected());
  $('together-open').addEventListener('click', () => together().then((code) => code.open()));
}

// ---- Drawing together, whose code loads when first needed ----

function together() {
  page.together ??= loadScript('together.js').then(() => window.hostmusterTogether);
  return page.together;
}

// ---- Links ----

function openLink() {
  const fragment = location.hash.replace(/^#/, '');
  if (fragment === '') return;
  const opened = page.window.openFragment(fragment);
  if (opened.error) {
    // The address keeps the link, so the user can mend it there.
    showMessage('This link could not be opened (' + opened.error + '); the page shows its start state.', true);
    return;
  }
  draw();
  if (opened.notices.length > 0) {
    showMessage('Not applied: ' + opened.notices.join('; ') + '.', false);
  }
  // The link's collection and kept rows (none when it carries none) draw
  // the link's list, or its statistics in the view; the player's saved
  // collection is never touched, and the link's kept rows stay kept.
  if (opened.statsView) {
    openStats({lists: opened.statsLists, seed: opened.seed, link: fragment,
               constraints: opened.constraints});
  } else if (opened.hasSeed) {
    // the window draws from the link's seed
    generate(null);
  }
}

async function start() {
  page.module = await createHostmuster();
  page.window = new page.module.WebWindow();
  // Armies kept or brought by a link are drawn by the module of files.
  if (stored('hostmuster-armies') || /(^#|&)players-army=/.test(location.hash)) {
    await (await armies()).start();
  }
  buildWindow();
  wireActions();
  wireMenu();
  wireCollection();
  wireArmies();
  // the collection names them
  page.armyLines = page.window.state().List1;
  draw();
  // A link of drawing together opens its step; any other, its list.
  if (/^#(offer|answer|reveal)=/.test(location.hash)) {
    together().then((code) => code.open(code.linkText()));
  } else {
    openLink();
  }
  if (page.full) window.hostmusterArmies.afterLink();
  // After the first list: a link's list draws with the link's own
  // collection, and the player's presses wait for this one.
  const collection = stored(kCollectionKey);
  if (collection !== null) page.savedCollection = loadSavedCollection(collection);
  // A link pasted into the address bar of an open page starts afresh.
  window.addEventListener('hashchange', () => location.reload());
  if (matchMedia('(pointer: fine)').matches) $('Text1').focus();
  document.body.dataset.ready = 'true';
  // After the first list, so that caching for offline use never delays it.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start().catch((error) => {
  showMessage('Hostmuster could not start: ' + error.message, true);
});
