// quillow_sample_record FOLDER [END]: writes the sample lists and review record into an empty
// folder, its answers ending the day before END (ISO 8601 UTC; 2027-03-01T00:00:00Z).
#include <iostream>

#include "record/record_time.h"
#include "sample_record.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: quillow_sample_record FOLDER [END]\n";
    return 64;
  }
  quillow::sample::SampleShape shape;
  const auto end = quillow::parseIsoUtc(argc == 3 ? argv[2] : "2027-03-01T00:00:00Z");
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
