// The bar's actions in one menu on narrow screens: a disclosure whose
// button says whether the list of actions is open and which element it is
// (aria-expanded, aria-controls). Escape, a tap outside it and a chosen
// action close it. Loaded by app.js at the menu button's first press,
// which it answers by opening the menu. Actions that are not offered
// (those that need a list, before there is one) are left out, and a line
// says why.
'use strict';

(() => {
  // Its own few rules, kept out of the style sheet every first list loads.
  const style = document.createElement('style');
  style.textContent = '@media (max-width: 760px){' +
    '.bar{position:relative}' +
    '.actions{position:absolute;top:100%;left:0;right:0;z-index:3;flex-direction:column;' +
    'gap:6px;max-height:calc(100vh - 64px);overflow-y:auto;padding:8px;color:var(--text);' +
    'background:var(--face);border-bottom:2px solid var(--edge);' +
    'box-shadow:0 4px 12px rgba(0,0,0,.35)}' +
    '.bar.open .actions{display:flex}' +
    '.actions button{width:100%;text-align:left}' +
    // What needs a list says so, rather than showing greyed.
    '.actions-note{margin:0;padding:4px 0 6px}' +
    '.actions button:disabled,#copy:enabled~.actions-note{display:none}}';
  document.head.append(style);
  const note = document.createElement('p');
  note.id = 'actions-note';
  note.className = 'actions-note';
  note.textContent = 'Generate a list first to copy, print or download it.';
  // in place of the list's actions, which come first
  document.getElementById('download-txt').after(note);

  const button = document.getElementById('actions-menu');
  const isOpen = () => button.getAttribute('aria-expanded') === 'true';

  function set(open) {
    button.setAttribute('aria-expanded', String(open));
    document.querySelector('.bar').classList.toggle('open', open);
  }

  function close() {
    set(false);
    button.focus();
  }

  button.onclick = () => set(!isOpen());
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && isOpen()) close();
  });
  // A tap elsewhere goes on to what it tapped.
  document.addEventListener('pointerdown', (event) => {
    if (isOpen() && !event.target.closest('#actions, #actions-menu')) set(false);
  });
  // After the action's own handler: a dialog it opens takes the focus.
  document.getElementById('actions').addEventListener('click', (event) => {
    if (isOpen() && event.target.closest('button')) close();
  });
  set(true);
})();
