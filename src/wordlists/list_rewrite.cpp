// The safe rewrite of a list: a scratch file beside its real file, renamed over it, or for a
// list of several names a complete copy kept while the list is written in place.
#include "wordlists/list_rewrite.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "console/errors.h"
#include "wordlists/records.h"
#include "wordlists/whole_file.h"

namespace quillow {

namespace {

std::string joinedRecords(const std::vector<WordPair>& pairs) {
  std::string bytes;
  for (const WordPair& pair : pairs) bytes += rewrittenRecordText(pair);
  return bytes;
}

void replaceByRename(Console& console, const std::string& name, const HostFileFacts& facts,
                     const std::string& contents, ScratchSearch* search) {
  FileServices& files = console.files();
  // The real file: a link is followed, so the link stays and the file it names is edited.
  const std::string real =
      facts.kind == HostFileKind::Link ? files.RealPath(name) : files.HostName(name);
  writeFileSafely(
      console, real, contents, kListChannel, SafeWriteNaming::Replace,
      [&](HostFiles& host, int handle) { return giveOwnerAndMode(host, handle, facts); }, search);
}

void rewriteInPlace(Console& console, const std::string& name, const std::string& contents) {
  FileServices& files = console.files();
  const std::string old = readWholeFile(console, name);
  const std::string backup = files.HostName(name) + kRewriteBackupSuffix;
  std::optional<std::string> scratch;
  bool naming = false;
  bool backedUp = false;
  try {
    // The copy is complete on disk before it takes its name, so a copy of that name is whole,
    // and its name is on disk before the list is touched.
    scratch = keepCompleteCopy(console, old);
    naming = true;
    console.ReplaceFile(*scratch, backup);
    scratch.reset();
    backedUp = true;
    writeWholeFile(console, name, contents);  // into the list itself: every name sees it
    console.RemoveFile(backup);
  } catch (const ErrorRaised&) {
    if (scratch) removeQuietly(console, *scratch);
    // Named but not pushed to the disk: the list is untouched, and the copy goes again.
    if (naming && !backedUp) removeQuietly(console, backup);
    if (backedUp) {
      try {
        writeWholeFile(console, name, old);
        console.RemoveFile(backup);
      } catch (const ErrorRaised&) {
        // The copy stays, and the next start puts it back.
      }
    }
    throw;
  }
}

bool endsWithIgnoringCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         equalIgnoringCase(std::string_view(text).substr(text.size() - end.size()), end);
}

}  // namespace

std::string keepCompleteCopy(Console& console, const std::string& bytes, const std::string& folder,
                             ScratchSearch* search) {
  return writeScratchCopy(console, bytes, kListChannel, folder, search);
}

std::string listBytes(const std::vector<WordPair>& pairs) { return joinedRecords(pairs); }

void rewriteList(Console& console, const std::string& name, const std::vector<WordPair>& pairs) {
  rewriteListBytes(console, name, joinedRecords(pairs));
}

void rewriteListBytes(Console& console, const std::string& name, const std::string& contents,
                      ScratchSearch* search) {
  // The list itself must take writes, as when it was rewritten in place; opening it for
  // appending tests that without changing a byte of it.
  ChannelFile(console, name, FileMode::Append, kListChannel).close();
  const HostFileFacts facts = console.files().LookUpFile(name);
  if (facts.links > 1) {
    rewriteInPlace(console, name, contents);
  } else {
    replaceByRename(console, name, facts, contents, search);
  }
}

void writeNewFile(Console& console, const std::string& name, const std::string& bytes,
                  ScratchSearch* search) {
  // Made private, the scratch file takes the mode of the program's own files once named.
  writeFileSafely(
      console, name, bytes, kListChannel, SafeWriteNaming::NewName,
      [](HostFiles& host, int handle) { return host.setMode(handle, newFileMode()); }, search);
}

void recoverInterruptedRewrites(Console& console) {
  const std::string suffix = kRewriteBackupSuffix;
  try {
    for (const std::string& copy : console.files().FileNames()) {
      if (!endsWithIgnoringCase(copy, suffix)) continue;
      const std::string list = copy.substr(0, copy.size() - suffix.size());
      try {
        if (!console.files().FileExists(list)) continue;
        if (console.files().LookUpFile(list).links > 1) {
          writeWholeFile(console, list, readWholeFile(console, copy));
        }
        console.RemoveFile(copy);
      } catch (const ErrorRaised& raised) {
        passOver(raised);
      }
    }
  } catch (const ErrorRaised& raised) {
    passOver(raised);
  }
}

void removeStaleScratchFiles(Console& console) {
  try {
    // Each by its full path, which needs no listing of the folder: however many there are, the
    // folder is listed once.
    const std::string folder = console.files().host().folderName() + "/";
    for (const std::string& name : console.files().FileNames()) {
      if (!isScratchName(name)) continue;
      try {
        if (console.files().LookUpFile(folder + name).kind == HostFileKind::Regular) {
          console.RemoveFile(folder + name);
        }
      } catch (const ErrorRaised& raised) {
        passOver(raised);  // what the disk will not remove now goes at the next start
      }
    }
  } catch (const ErrorRaised& raised) {
    passOver(raised);
  }
}

}  // namespace quillow
