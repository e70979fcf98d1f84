// The players' own armies in the page. Army files are read by the module
// of files, whose window then draws every list of the page (it reads army
// files, and links that carry an army); the first module keeps the first
// list small. The browser keeps the armies as their files' texts, in the
// order they were added, and the army list offers them after the thirteen.
// List files are opened here too, as they may carry a player's army.
// Loaded by app.js when armies are first needed: stored ones at start, a
// link that carries one, Open Army or Open List; it uses app.js's `page`
// and functions by name.
'use strict';

(() => {
  const kArmiesKey = 'hostmuster-armies';
  const kBuiltIn = 13;
  // The command line's limit for an army file.
  const kMostBytes = 1024 * 1024;

  // the file texts the browser keeps, in order
  let kept = [];
  // {text, error} of each kept text that no longer reads as an army (a
  // later reader may refuse what an earlier one took): kept, never lost
  let unreadable = [];

  function storedTexts() {
    try {
      const texts = JSON.parse(localStorage.getItem(kArmiesKey) ?? '[]');
      return Array.isArray(texts) ? texts.filter((text) => typeof text === 'string') : [];
    } catch (error) {
      // storage turned off, or not ours: no armies kept
      return [];
    }
  }

  function save() {
    try {
      // none kept: the next visit loads no army code
      const texts = [...kept, ...unreadable.map((army) => army.text)];
      if (texts.length === 0) localStorage.removeItem(kArmiesKey);
      else localStorage.setItem(kArmiesKey, JSON.stringify(texts));
    } catch (error) {
      showMessage('This browser does not keep your armies (' + error.message +
                  '); they hold until the page closes.', true);
    }
  }

  // The army at `army` (1-based, as the army list numbers it), or null for
  // a built-in one.
  function armyAt(army) { return page.module.armyAt(page.window, army); }

  // From here on the page draws with a window of the module of files, set
  // up as the first module's stood: the collection, the list on show
  // (drawn again from its seed), the controls and the rows kept.
  async function useFullWindow() {
    if (page.full) return;
    const files = await filesModule();
    const next = files.fullWindow();
    // The stored collection holds the players' armies' part too.
    await page.saving;
    const collection = stored(kCollectionKey);
    if (collection === null || files.readCollectionInto(next, collection)) {
      next.setCollection(page.window.collection());
    }
    if (page.shown) {
      const opened = files.openWhole(next, page.shown.whole);
      if (!opened.error && opened.hasSeed) next.click('CmdGenerate');
    }
    next.openFragment(page.window.nextFragment());
    page.module = files;
    page.window = next;
    page.full = true;
  }

  // Lists each kept army; one that no longer reads stays kept, listed
  // apart with why, to export or remove.
  async function start() {
    await useFullWindow();
    for (const text of storedTexts()) {
      if (page.module.addArmy(page.window, text) > 0) kept.push(text);
      else unreadable.push({text, error: page.module.readArmy(text).error});
    }
    showUnreadable();
  }

  // The name a text that does not read gives itself, if any, for its
  // line and its file's name.
  function nameOf(text) {
    try {
      const name = JSON.parse(text).name;
      return typeof name === 'string' ? name : '';
    } catch (error) {
      return '';
    }
  }

  function showUnreadable() {
    document.getElementById('army-unreadable')?.remove();
    if (unreadable.length === 0) return;
    const list = document.createElement('ul');
    list.id = 'army-unreadable';
    list.className = 'message error';
    list.setAttribute('aria-label', 'Saved armies that do not read');
    list.style.listStyle = 'none';
    unreadable.forEach((army, index) => {
      const item = document.createElement('li');
      const name = nameOf(army.text);
      // text only, never markup
      item.textContent = 'A saved army' + (name ? ' named ' + JSON.stringify(name) : '') +
                         ' does not read: ' + army.error + '. ';
      const exporter = document.createElement('button');
      exporter.type = 'button';
      exporter.textContent = 'Export';
      exporter.addEventListener('click', () => saveFile(army.text, 'application/json',
        'hostmuster-unreadable-' + (index + 1) + '.hostmuster-army.json'));
      const drop = document.createElement('button');
      drop.type = 'button';
      drop.textContent = 'Remove';
      drop.addEventListener('click', () => {
        unreadable = unreadable.filter((other) => other !== army);
        save();
        showUnreadable();
      });
      // which army each button is for, for a screen reader
      const which = ' the saved army ' + (name ? JSON.stringify(name) : index + 1);
      exporter.setAttribute('aria-label', 'Export' + which);
      drop.setAttribute('aria-label', 'Remove' + which);
      item.append(exporter, ' ', drop);
      list.append(item);
    });
    document.getElementById('message').after(list);
  }

  // The army list marks the players' armies, with their editions.
  function onDraw(s) {
    const options = document.getElementById('List1').children;
    for (let index = kBuiltIn; index < options.length; ++index) {
      const army = armyAt(index + 1);
      options[index].classList.add('own');
      options[index].title = 'Your own army' + (army.edition ? ': ' + army.edition : '');
    }
    document.getElementById('army-remove').hidden = s.army < kBuiltIn;
  }

  async function openFile(file) {
    let text = '';
    let error = '';
    try {
      if (file.size > kMostBytes) error = 'larger than 1 MiB';
      else text = await file.text();
      await useFullWindow();
    } catch (failure) {
      error = failure.message;
    }
    const read = error ? {error} : page.module.readArmy(text);
    if (read.error) {
      showMessage('Cannot open ' + file.name + ': ' + read.error +
                  '. The armies are as they were.', true);
      return;
    }
    // One army a name among the player's own: the new one takes the place
    // of the old, once the player agrees.
    const lines = page.window.state().List1;
    const same = lines.findIndex((line, index) => index >= kBuiltIn && line === read.name);
    if (same >= 0) {
      const old = armyAt(same + 1);
      if (old.file === text) {
        selectArmy(same);
        listUnderItsArmy(false);
        return;
      }
      if (!confirm('You have an army named ' + read.name + ' already. Replace it?')) return;
      remove(same + 1);
    }
    add(text);
    showMessage('Opened ' + read.name + ' from ' + file.name + '.', false);
  }

  // Lists and keeps an army file's text, and selects its army unless
  // `select` is false.
  function add(text, select = true) {
    const army = page.module.addArmy(page.window, text);
    kept.push(text);
    save();
    if (!select) return draw();
    selectArmy(army - 1);
    listUnderItsArmy(false);
  }

  function remove(army) {
    const {file} = armyAt(army);
    page.module.removeArmy(page.window, army);
    kept = kept.filter((text) => text !== file);
    save();
  }

  // A list on show stays only under its own army: after the army list
  // changed, the list's army is selected again (`toList`, when it is still
  // listed), or the list is put away.
  function listUnderItsArmy(toList) {
    const shownArmy = page.module.shownArmy(page.window);
    if (!page.shown || shownArmy === page.window.state().army) return;
    if (toList && shownArmy >= 0) selectArmy(shownArmy);
    else forgetList();
    draw();
  }

  // Puts the list on show away, as if none had been drawn.
  function forgetList() {
    page.module.forgetList(page.window);
    page.shown = null;
    for (const id of ['copy', 'print', 'download-json', 'download-txt']) {
      document.getElementById(id).disabled = true;
    }
    document.getElementById('seed-status').hidden = true;
    document.getElementById('sheet-header').textContent = '';
    history.replaceState(null, '', location.pathname + location.search);
  }

  // The message line offers Undo, which calls `undo`, until the next
  // message takes its place.
  function offerUndo(undo) {
    const button = document.createElement('button');
    button.type = 'button';
    button.id = 'message-undo';
    button.textContent = 'Undo';
    button.addEventListener('click', undo, {once: true});
    document.getElementById('message').append(' ', button);
  }

  // One click loses nothing: the army comes back with what the player
  // owns of it (the window keeps that by its name) until the line moves on.
  function removeSelected() {
    const s = page.window.state();
    if (s.army < kBuiltIn) return;
    const name = s.List1[s.army];
    const {file} = armyAt(s.army + 1);
    remove(s.army + 1);
    listUnderItsArmy(true);
    draw();
    showMessage('Removed ' + name + ' from your armies.', false);
    offerUndo(() => {
      // A list on show keeps its army selected.
      add(file, !page.shown);
      showMessage('Brought ' + name + ' back to your armies.', false);
    });
  }

  // The SHA-256 digests, as hexadecimal, that check the chain of a list
  // drawn together; none for another list. Web Crypto hashes only in a
  // secure context, where the page is served.
  async function chainDigests(text) {
    const digests = [];
    for (const hex of page.module.listChainBytes(text)) {
      if (!crypto.subtle) throw new Error('this page cannot check a list drawn together here');
      const bytes = new Uint8Array(hex.match(/../g).map((pair) => parseInt(pair, 16)));
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      digests.push([...digest].map((b) => b.toString(16).padStart(2, '0')).join(''));
    }
    return digests;
  }

  // A list file, as the window's File > Open reads it: the list on show
  // with its inputs, and why not when its seed does not draw it.
  async function openList(file) {
    let text = '';
    let error = '';
    try {
      await useFullWindow();
      if (file.size > page.module.mostListBytes) error = page.module.listTooLarge();
      else text = await file.text();
    } catch (failure) {
      error = failure.message;
    }
    let opened = {error};
    if (!error) {
      try {
        opened = page.module.openList(page.window, text, await chainDigests(text));
      } catch (failure) {
        opened = {error: failure.message};
      }
    }
    if (opened.error) {
      showMessage('Cannot open ' + file.name + ': ' + opened.error + '. The list on show stays.',
                  true);
      return;
    }
    listShown(draw());
    const notices = opened.notices.length === 0 ? ''
                  : ' Not applied: ' + opened.notices.join('; ') + '.';
    if (opened.warning) {
      showMessage(file.name + ' is not the list its seed draws (' + opened.warning + ').' + notices,
                  true);
    } else {
      showMessage('Opened ' + file.name + '.' + notices, false);
    }
    offerToKeep('This list file');
  }

  // A link that carried an army the browser does not keep offers to keep
  // it.
  function afterLink() { offerToKeep('This link'); }

  // `source` ("This link") brought the army selected: offered to keep when
  // the browser does not keep it.
  function offerToKeep(source) {
    document.getElementById('army-offer')?.remove();
    const s = page.window.state();
    if (s.army < kBuiltIn) return;
    const army = armyAt(s.army + 1);
    if (kept.includes(army.file)) return;
    const offer = document.createElement('p');
    offer.id = 'army-offer';
    offer.className = 'message';
    offer.setAttribute('role', 'status');
    offer.textContent = source + ' brings the army ' + army.name +
                        (army.edition ? ' (' + army.edition + ')' : '') + '. ';
    const add = document.createElement('button');
    add.type = 'button';
    add.textContent = 'Add to my armies';
    add.addEventListener('click', () => {
      kept.push(army.file);
      save();
      offer.remove();
      showMessage('Added ' + army.name + ' to your armies.', false);
    });
    offer.append(add);
    document.getElementById('message').after(offer);
  }

  function tooLongForALink() {
    return page.window.state().army >= kBuiltIn
      ? 'This list\'s army and target are too long for a link: share the army file and the list file instead.'
      : '';
  }

  window.hostmusterArmies = {start, onDraw, openFile, openList, removeSelected, afterLink,
                             tooLongForALink};
})();
