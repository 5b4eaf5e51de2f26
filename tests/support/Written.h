#pragma once

#include "engine/core/FieldTraits.h"

#include <nlohmann/json.hpp>

namespace testing_support {

// A field value as the harness's `get` prints it.
template <class T> nlohmann::json Written(const T& value) {
    nlohmann::json out;
    engine::FieldTraits<T>::Write(value, out);
    return out;
}

}  // namespace testing_support
