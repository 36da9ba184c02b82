// The origin's lock of the page's lists, a Web Lock held for the page's life or until let go.
#pragma once

#include "web/web_host_files.h"

namespace quillow {

class BrowserOriginLock : public OriginLock {
 public:
  // Requests the Web Lock; once granted, the page's store reads the lists from IndexedDB into
  // the lists folder, so that only the lock's holder ever reads them to write them.
  bool acquire(int waitMilliseconds) override;
  // Stores the folder's last changes in IndexedDB (a failure is told on the page), then lets
  // the lock go.
  void release() override;
};

}  // namespace quillow
