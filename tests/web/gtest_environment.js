// Node's GTEST_* variables handed to the tests compiled to wasm, whose C library has an
// environment of its own: without them every shard of a binary ran all of its tests.
Module['preRun'] = (Module['preRun'] || []).concat(function() {
  for (const name of Object.keys(process.env)) {
    if (name.startsWith('GTEST_')) ENV[name] = process.env[name];
  }
});
