// Inside the program's module, before main: the save folder lives on the page's IndexedDB.
Module.preRun = [].concat(Module.preRun || [], function () {
  // The game keeps its saves under XDG_DATA_HOME/brickleap.
  ENV.XDG_DATA_HOME = '/save';
  // The browser's language is the system's to the game ("de-AT" as a locale, de_AT.UTF-8).
  if (typeof navigator === 'object' && navigator.language)
    ENV.LANG = navigator.language.replace('-', '_') + '.UTF-8';
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (e) {
    if (e) err('saves: cannot read the saved files back (' + e + '); starting afresh');
    removeRunDependency('saves');
  });
});

(function () {
  var copying = false, again = false;
  // One copy to IndexedDB at a time; writes made during one get a second copy after it.
  Module.saveFilesChanged = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (e) {
      copying = false;
      if (e) err('saves: cannot store the saved files (' + e + ')');
      if (again) { again = false; Module.saveFilesChanged(); return; }
      if (Module.onSavesStored) Module.onSavesStored();
    });
  };
  // A tab hidden or closed may not come back: store whatever changed since the last copy.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.saveFilesChanged();
  });
  window.addEventListener('pagehide', function () { Module.saveFilesChanged(); });
})();
