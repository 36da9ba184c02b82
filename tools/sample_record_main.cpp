// quillow_sample_record FOLDER [END [LISTS DAYS ANSWERS]]: writes the sample lists and review
// record into a new or empty folder (made if missing), its answers ending the day before END
// (ISO 8601 UTC; 2027-03-01T00:00:00Z); with LISTS DAYS ANSWERS, that many lists answered
// ANSWERS times each every day of DAYS (100 1000 10: a million answers).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "record/record_time.h"
#include "sample_record.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3 && argc != 6) {
    std::cerr << "usage: quillow_sample_record FOLDER [END [LISTS DAYS ANSWERS]]\n";
    return 64;
  }
  quillow::sample::SampleShape shape;
  if (argc == 6) {
    shape.lists = std::atoi(argv[3]);
    shape.days = std::atoi(argv[4]);
    shape.answersPerList = std::atoi(argv[5]);
    shape.everyDay = true;
    if (shape.lists < 1 || shape.days < 1 || shape.answersPerList < 1) {
      std::cerr << "quillow_sample_record: LISTS, DAYS and ANSWERS are numbers from 1\n";
      return 64;
    }
  }
  const auto end = quillow::parseIsoUtc(argc >= 3 ? argv[2] : "2027-03-01T00:00:00Z");
  if (!end) {
    std::cerr << "quillow_sample_record: END is no time like 2027-03-01T00:00:00Z\n";
    return 64;
  }
  shape.end = *end;
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    std::cerr << "quillow_sample_record: cannot make the folder " << folder.string() << ": "
              << (error ? error.message() : "a file of that name is in the way") << "\n";
    return 74;
  }
  // The sample's lists and record would write over a learner's own.
  if (!std::filesystem::is_empty(folder, error) || error) {
    std::cerr << "quillow_sample_record: the folder " << folder.string()
              << " is not empty; give a new or empty one\n";
    return 65;
  }
  std::string why;
  if (!quillow::sample::writeSampleRecord(folder.string(), shape, why)) {
    std::cerr << "quillow_sample_record: " << why << "\n";
    return 74;
  }
  return 0;
}
