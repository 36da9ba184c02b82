// quillow_sample_record FOLDER [END [LISTS DAYS ANSWERS]]: writes the sample lists and review
// record into an empty folder, its answers ending the day before END (ISO 8601 UTC;
// 2027-03-01T00:00:00Z); with LISTS DAYS ANSWERS, that many lists answered ANSWERS times each
// every day of DAYS (100 1000 10: a million answers).
#include <cstdlib>
#include <iostream>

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
  std::string why;
  if (!quillow::sample::writeSampleRecord(argv[1], shape, why)) {
    std::cerr << "quillow_sample_record: " << why << "\n";
    return 74;
  }
  return 0;
}
