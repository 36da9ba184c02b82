// The name of a table's case in a parameterised test: the case's own name, letters and digits.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quillow::testing {

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace quillow::testing
