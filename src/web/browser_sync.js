// The flush of a file (fsync) in the page: the sync of the file's mount, waited for under
// Asyncify, and its failure reported to the program as EIO. (The runtime's own hands the program
// a function in place of the error number, which the program would take for success.)
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    return Asyncify.handleSleep(function (wakeUp) {
      var mount = stream.node.mount;
      if (!mount.type.syncfs) {
        wakeUp(0);
        return;
      }
      mount.type.syncfs(mount, false, function (failure) {
        wakeUp(failure ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },
});
