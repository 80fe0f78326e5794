// Runs before the game starts: mounts the profile folder on the browser's IndexedDB and loads
// it, and gives the game the means to write it back (Module.profileSync, after each save).
// Storage that is missing, full or refused leaves the profile in memory, said once on the console.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/profile';
  var state = { busy: false, again: false, refused: false };
  Module['profileSynced'] = 0;
  function refuse(why) {
    if (state.refused) return;
    state.refused = true;
    console.warn('(PreferenceStore) the browser keeps no profile (' + why + '): playing on with the profile in memory');
  }
  FS.mkdir(folder);
  if (typeof indexedDB === 'undefined' || typeof IDBFS === 'undefined') {
    refuse('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    refuse(String(e));
    return;
  }
  addRunDependency('profile-load');
  FS.syncfs(true, function (e) {
    if (e) refuse('loading failed: ' + e);
    removeRunDependency('profile-load');
  });
  function write() {
    state.busy = true;
    FS.syncfs(false, function (e) {
      state.busy = false;
      if (e) refuse('saving failed: ' + e);
      else Module['profileSynced']++;
      if (state.again) {
        state.again = false;
        write();
      }
    });
  }
  Module['profileSync'] = function () {
    if (state.refused) return;
    if (state.busy) state.again = true;
    else write();
  };
});
