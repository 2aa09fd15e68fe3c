// The game's data folder in the browser: /persistent, kept in the page's IndexedDB. It is read
// back before main runs, so the game finds its saved progress where a desktop keeps it
// ($XDG_DATA_HOME/knotted), and copied back to IndexedDB whenever the game flushes it (after
// every committed preference write) and when the page is hidden or left.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  var mount = "/persistent";
  FS.mkdir(mount);
  FS.mount(IDBFS, {}, mount);
  ENV["XDG_DATA_HOME"] = mount;
  var running = false;
  var again = false;
  var folder = {
    ready: false,
    flushes: 0,
    busy: function () { return running || again; },
    flush: function () {
      if (!folder.ready) return;
      if (running) {
        again = true;
        return;
      }
      running = true;
      FS.syncfs(false, function (error) {
        running = false;
        folder.flushes++;
        if (error) console.warn("saved progress could not be stored: " + error);
        if (again) {
          again = false;
          folder.flush();
        } else if (Module["onPersistentFolderFlushed"]) {
          Module["onPersistentFolderFlushed"]();
        }
      });
    },
  };
  Module["persistentFolder"] = folder;
  addRunDependency("persistent-folder");
  FS.syncfs(true, function (error) {
    if (error) console.warn("saved progress could not be read back: " + error);
    folder.ready = true;
    removeRunDependency("persistent-folder");
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") folder.flush();
  });
  window.addEventListener("pagehide", function () { folder.flush(); });
});
