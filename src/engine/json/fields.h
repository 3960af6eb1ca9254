// Declaring the serialised fields of a plain record.
//
//   struct Truck {
//       int id = 0;
//       std::string name;
//       bool flagIsMale = false;
//       ENG_FIELDS(id, name, flagIsMale)
//   };
//
// The key of each field is its member name exactly as written, and fields are
// written in the order listed. The macro generates
//   template <class V> void visitFields(V&& v) { v("id", id); v("name", name); ... }
// which is also the form to write by hand when a key differs from the member:
//
//   template <class V> void visitFields(V&& v) { v("m_keys", keys); v("m_values", values); }
//
// A derived record lists its own fields after its base's:
//
//   struct SaveTruck : Truck {
//       int level = 1;
//       ENG_FIELDS_BASE(Truck, level)
//   };
//
// (by hand: call Base::visitFields(v) first). The readers and writers only
// ever call visitFields on a mutable object; the writer does not change it.
#pragma once

#include <string_view>

// Up to 256 fields per record, by rescanning the argument list a few times.
#define ENG_FIELDS_PARENS_ ()
#define ENG_FIELDS_EXPAND_(...) \
    ENG_FIELDS_EXPAND4_(ENG_FIELDS_EXPAND4_(ENG_FIELDS_EXPAND4_(ENG_FIELDS_EXPAND4_(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND4_(...) \
    ENG_FIELDS_EXPAND3_(ENG_FIELDS_EXPAND3_(ENG_FIELDS_EXPAND3_(ENG_FIELDS_EXPAND3_(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND3_(...) \
    ENG_FIELDS_EXPAND2_(ENG_FIELDS_EXPAND2_(ENG_FIELDS_EXPAND2_(ENG_FIELDS_EXPAND2_(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND2_(...) \
    ENG_FIELDS_EXPAND1_(ENG_FIELDS_EXPAND1_(ENG_FIELDS_EXPAND1_(ENG_FIELDS_EXPAND1_(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND1_(...) __VA_ARGS__
#define ENG_FIELDS_EACH_(...) __VA_OPT__(ENG_FIELDS_EXPAND_(ENG_FIELDS_STEP_(__VA_ARGS__)))
#define ENG_FIELDS_STEP_(field, ...) \
    engVisit(#field, field);         \
    __VA_OPT__(ENG_FIELDS_AGAIN_ ENG_FIELDS_PARENS_(__VA_ARGS__))
#define ENG_FIELDS_AGAIN_() ENG_FIELDS_STEP_

#define ENG_FIELDS(...)                       \
    template <class EngVisitor>               \
    void visitFields(EngVisitor&& engVisit) { \
        ENG_FIELDS_EACH_(__VA_ARGS__)         \
    }

#define ENG_FIELDS_BASE(Base, ...)            \
    template <class EngVisitor>               \
    void visitFields(EngVisitor&& engVisit) { \
        Base::visitFields(engVisit);          \
        ENG_FIELDS_EACH_(__VA_ARGS__)         \
    }

namespace eng {

namespace json_detail {
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) const {}
};
}  // namespace json_detail

// A type with a field visitor, written as a JSON object.
template <class T>
concept JsonRecord = requires(T& record, json_detail::FieldProbe probe) {
    record.visitFields(probe);
};

}  // namespace eng
