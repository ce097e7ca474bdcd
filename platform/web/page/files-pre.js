// Compiled into every program of the web build, ahead of its start. Under node the program works
// in the folder node was started in, on the host's files (NODEFS), and SDL's driver choices come
// from node's environment. In the page, page.js prepares the files before the program starts.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (!ENVIRONMENT_IS_NODE) return;
  ['SDL_VIDEODRIVER', 'SDL_AUDIODRIVER'].forEach(function (name) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  });
  FS.mkdir('/host');
  FS.mount(NODEFS, { root: '/' }, '/host');
  FS.chdir('/host' + process.cwd());
});
