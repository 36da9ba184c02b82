// The origin's lock through the page's store (src/web/browser_store.js).
#include "web/browser_store.h"

#include <emscripten.h>

namespace quillow {

namespace {
// Bridges the origin's lock to the page's asynchronous store. Each call suspends the C++ caller
// until the page's promise settles, so acquiring and releasing look like ordinary blocking calls.
// A failed release is reported, not thrown.
EM_ASYNC_JS(int, acquireListsOfOrigin, (int waitMilliseconds),
            { return (await QuillowStore.acquire(waitMilliseconds)) ? 1 : 0; });
EM_ASYNC_JS(void, releaseListsOfOrigin, (), {
  try {
    await QuillowStore.release();
  } catch (failure) {
    QuillowPage.message("Quillow could not store every change of its lists: " + failure);
  }
});
}  // namespace

bool BrowserOriginLock::acquire(int waitMilliseconds) {
  return acquireListsOfOrigin(waitMilliseconds) != 0;
}

void BrowserOriginLock::release() { releaseListsOfOrigin(); }

}  // namespace quillow
