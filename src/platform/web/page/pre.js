// Runs inside the program's module before main: prepares the machine's
// folders from what page.js read in the page's address (Module.zo63Run).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var run = Module.zo63Run || {};
  if (run.scripted) {
    // A scripted run starts from a fresh folder: a first run, or the given configuration.
    FS.mkdir('/zo63-run');
    FS.mkdir('/zo63-input');
    FS.writeFile('/zo63-input/script', run.script || '');
    if (run.cfg) FS.writeFile('/zo63-run/ZO#63.CFG', run.cfg);
    return;
  }
  // A real-time run keeps its folder in the browser's storage (IndexedDB).
  FS.mkdir('/zo63');
  FS.mount(IDBFS, {}, '/zo63');
  addRunDependency('zo63-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('zo63: the browser storage could not be read', error);
    removeRunDependency('zo63-storage');
  });
});
