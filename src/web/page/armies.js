// The players' own armies in the page. Army files are read by the module
// of files, whose window then draws every list of the page (it reads army
// files, and links that carry an army); the first module keeps the first
// list small. The browser keeps the armies as their files' texts, in the
// order they were added, and the army list offers them after the thirteen.
// Loaded by app.js when armies are first needed: stored ones at start, a
// link that carries one, or Open Army; it uses app.js's `page` and
// functions by name.
'use strict';

(() => {
  const kArmiesKey = 'hostmuster-armies';
  const kBuiltIn = 13;
  // The command line's limit for an army file.
  const kMostBytes = 1024 * 1024;

  // the file texts the browser keeps, in order
  let kept = [];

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
      if (kept.length === 0) localStorage.removeItem(kArmiesKey);
      else localStorage.setItem(kArmiesKey, JSON.stringify(kept));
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

  // Lists each kept army; one that no longer reads is left out and named.
  async function start() {
    await useFullWindow();
    const faults = [];
    for (const text of storedTexts()) {
      if (page.module.addArmy(page.window, text) > 0) kept.push(text);
      else faults.push(page.module.readArmy(text).error);
    }
    if (faults.length > 0) {
      showMessage('A saved army was left out: ' + faults.join('; ') + '.', true);
      save();
    }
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
        return;
      }
      if (!confirm('You have an army named ' + read.name + ' already. Replace it?')) return;
      remove(same + 1);
    }
    const army = page.module.addArmy(page.window, text);
    kept.push(text);
    save();
    selectArmy(army - 1);
    showMessage('Opened ' + read.name + ' from ' + file.name + '.', false);
  }

  function remove(army) {
    const {file} = armyAt(army);
    page.module.removeArmy(page.window, army);
    kept = kept.filter((text) => text !== file);
    save();
  }

  function removeSelected() {
    const s = page.window.state();
    if (s.army < kBuiltIn) return;
    const name = s.List1[s.army];
    remove(s.army + 1);
    draw();
    showMessage('Removed ' + name + ' from your armies.', false);
  }

  // A link that carried an army the browser does not keep offers to keep
  // it.
  function afterLink() {
    const s = page.window.state();
    if (s.army < kBuiltIn) return;
    const army = armyAt(s.army + 1);
    if (kept.includes(army.file)) return;
    const offer = document.createElement('p');
    offer.id = 'army-offer';
    offer.className = 'message';
    offer.setAttribute('role', 'status');
    offer.textContent = 'This link brings the army ' + army.name +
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

  window.hostmusterArmies = {start, onDraw, openFile, removeSelected, afterLink, tooLongForALink};
})();
