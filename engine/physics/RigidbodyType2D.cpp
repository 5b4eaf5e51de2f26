/*
 * Converts the body type to and from its text in files, with Name as the single table for both
 * directions, so what Write produces Read accepts.
 */
#include "engine/physics/RigidbodyType2D.h"

#include <string>

namespace engine {

namespace {

const char* Name(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return "kinematic";
        case RigidbodyType2D::Static: return "static";
        case RigidbodyType2D::Dynamic: break;
    }
    // Outside the switch, so a value that is none of the three also gives a name and never null.
    return "dynamic";
}

}  // namespace

void FieldTraits<RigidbodyType2D>::Read(const nlohmann::json& j, RigidbodyType2D& v, ReadContext&) {
    const std::string* text = detail::TextOf(j);
    // Text that is missing or matches no name falls through to the error, and v keeps its old
    // value.
    for (RigidbodyType2D type : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        if (text && *text == Name(type)) {
            v = type;
            return;
        }
    }
    throw FieldError{"expected \"dynamic\", \"kinematic\" or \"static\", got " + detail::Dump(j)};
}

void FieldTraits<RigidbodyType2D>::Write(RigidbodyType2D v, nlohmann::json& out) {
    FieldTraits<std::string>::Write(Name(v), out);
}

}  // namespace engine
