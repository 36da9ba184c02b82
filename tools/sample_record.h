// A sample review record made by rule: lists of pairs and a learner's answers day by day, the
// same every time, for the picture in the manual and for the benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace quillow::sample {

struct SampleShape {
  int lists = 3;
  int pairsPerList = 12;
  int days = 60;           // days of answers, ending the day before `end`
  int answersPerList = 8;  // a day's answers in each list
  std::int64_t end = 0;    // UTC seconds
  bool everyDay = false;   // exactly answersPerList answers in each list every day
};

// Writes the lists RUSS1.DAT... and QUILLOW.DB into `folder` (which must hold neither);
// false and `why` when it cannot.
bool writeSampleRecord(const std::string& folder, const SampleShape& shape, std::string& why);

}  // namespace quillow::sample
