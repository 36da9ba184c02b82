// The lists folder's safe write of a whole file, its scratch files and their names.
#include "console/safe_write.h"

#include <algorithm>
#include <utility>

#include "console/errors.h"
#include "console/host_safe_write.h"

namespace quillow {

namespace {

// The folder part of a path, with its slash; empty for a plain name.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Writes `bytes` to the open file, pushes them to the disk and closes it.
void writeAndClose(Console& console, ChannelFile& file, const std::string& bytes) {
  if (!bytes.empty()) console.WriteText(file.channel(), bytes);
  console.FlushFile(file.channel());
  file.close();
}

// Whether an error raised on making a scratch file means only that its name is taken: a taken
// scratch name is never reported as if the name of a list were taken.
bool scratchNameTaken(int number) {
  return number == error::kFileAlreadyExists || number == error::kTwoFilesForOneName;
}

// The number a look-up raises, or 0.
int raisedNumber(const std::function<void()>& lookUp) {
  try {
    lookUp();
    return 0;
  } catch (const ErrorRaised& raised) {
    return raised.number();
  }
}

bool replaces(SafeWriteNaming naming) {
  switch (naming) {
    case SafeWriteNaming::NewName:
      return false;
    case SafeWriteNaming::Replace:
      return true;
  }
  return true;
}

// The safe write as the lists folder takes it: the scratch names QUILLOW.<n>.TMP in `folder`
// from the first-th on, and every name looked up as the folder holds it, case aside, when the
// write reaches it (a look-up's error passed back as its number); written as the channels
// write.
SafeWritePlan listsFolderPlan(FileServices& files, const std::string& folder, int first,
                              SafeWriteNaming naming) {
  SafeWritePlan plan;
  plan.scratchTries = kSafeWriteScratchTries;
  plan.scratchName = [&files, folder, first](int n, std::string& scratch) {
    const int failed =
        raisedNumber([&] { scratch = files.HostName(folder + rewriteScratchName(first + n - 1)); });
    if (!scratchNameTaken(failed)) return failed;
    scratch.clear();
    return 0;
  };
  plan.write = [](HostFiles& host, int handle, std::string_view text) {
    return text.empty() ? 0 : writeAllOrNothing(host, handle, text);
  };
  plan.namesAtRename = [&files, naming](std::string& from, std::string& to) {
    return raisedNumber([&] {
      FileServices::HostNames names;
      switch (naming) {
        case SafeWriteNaming::NewName:
          names = files.RenameNames(from, to);
          break;
        case SafeWriteNaming::Replace:
          names = files.ReplaceNames(from, to);
          break;
      }
      from = names.from;
      to = names.to;
    });
  };
  return plan;
}

}  // namespace

void removeQuietly(Console& console, const std::string& name) {
  try {
    console.RemoveFile(name);
  } catch (const ErrorRaised&) {
    // The disk refuses: what matters, the file written for, is whole either way.
  }
}

std::string rewriteScratchName(int n) { return "QUILLOW." + std::to_string(n) + ".TMP"; }

bool isScratchName(const std::string& name) {
  const std::string upper = upperCase(name);
  if (upper.size() < 13 || !upper.starts_with("QUILLOW.") || !upper.ends_with(".TMP")) return false;
  const std::string number = upper.substr(8, upper.size() - 12);
  return number.size() <= 9 && number.front() != '0' &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ScratchFile openScratchFile(Console& console, const std::string& folder, int channel,
                            ScratchSearch* search) {
  const int first = search != nullptr ? search->next : 1;
  for (int n = first;; ++n) {
    std::string name = folder + rewriteScratchName(n);
    try {
      ChannelFile file(console, name, FileMode::CreateNew, channel);
      if (search != nullptr) search->next = n + 1;
      return ScratchFile{std::move(name), std::move(file)};
    } catch (const ErrorRaised& raised) {
      if (!scratchNameTaken(raised.number())) throw;
      if (n - first + 1 == kSafeWriteScratchTries) raiseError(error::kDeviceIoError);
    }
  }
}

ScratchRemoval::~ScratchRemoval() {
  if (name_.empty()) return;
  try {
    removeQuietly(*console_, name_);
  } catch (...) {
    // Out of memory while an error leaves: the scratch file goes at the next start.
  }
}

void writeFileSafely(Console& console, const std::string& name, const std::string& bytes,
                     int channel, SafeWriteNaming naming, const SafeWritePreparing& prepare,
                     ScratchSearch* search) {
  FileServices& files = console.files();
  // The channel it names is the one a scratch file was always opened on: it must be free.
  if (files.IsOpen(channel)) raiseError(error::kFileAlreadyOpen);
  const int first = search != nullptr ? search->next : 1;
  SafeWritePlan plan = listsFolderPlan(files, folderOf(name), first, naming);
  plan.prepare = prepare;
  // The rename landed but its folder could not be pushed to the disk: the new file, this
  // write's own, is taken back, so that a failure leaves no file, as the caller reports.
  plan.takeBackRename = [&](const std::string& /*scratch*/) { removeQuietly(console, name); };
  const SafeWriteOutcome outcome =
      writeHostFileSafely(files.host(), name, bytes, replaces(naming), plan);
  if (search != nullptr && outcome.scratchNumber != 0) search->next = first + outcome.scratchNumber;
  switch (outcome.failed) {
    case SafeWriteStep::None:
      return;
    case SafeWriteStep::ScratchNames:
      raiseError(error::kDeviceIoError);
    case SafeWriteStep::MakeScratch:
    case SafeWriteStep::Prepare:
    case SafeWriteStep::Write:
    case SafeWriteStep::Flush:
    case SafeWriteStep::Close:
    case SafeWriteStep::Rename:
    case SafeWriteStep::FlushFolder:
      raiseError(outcome.namingError != 0 ? outcome.namingError
                                          : errorNumberForHostError(outcome.hostError));
  }
}

std::string writeScratchCopy(Console& console, const std::string& bytes, int channel,
                             const std::string& folder, ScratchSearch* search) {
  ScratchRemoval removal(console);
  ScratchFile made = openScratchFile(console, folder, channel, search);
  removal.arm(made.name);
  writeAndClose(console, made.file, bytes);
  removal.letGo();
  return made.name;
}

}  // namespace quillow
