/*
 * Turns an operation name into a call on a component whose concrete class the caller does not
 * know. The macros build one static table per class that uses them, and each table points to its
 * base class's table, so find can walk up the chain. An entry fills either call or start and
 * leaves the other null. TL_OPS goes in the class body; TL_OPS_BEGIN, the entries and TL_OPS_END
 * follow in that order in one .cpp.
 */
#pragma once
// The per-class table of named public operations. Timed calls, routines started by name,
// messages, animation events and UI controls all resolve names here and nowhere else.
#include <span>
#include <string>
#include <string_view>

namespace tl {

class Component;
class Routine;

enum class OpArgKind { None, Text, Int, Routine };

// text is only a view, so the characters behind it must outlive the call. TL_OP_TEXT copies them
// into a std::string before the member sees them.
struct OpArg {
  std::string_view text;
  int number = 0;
};

struct OpEntry {
  std::string_view name;
  OpArgKind kind;
  // The lambda casts the component to the class that listed the entry without checking it, so pass
  // only a component whose own table chain produced this entry.
  void (*call)(Component&, const OpArg&);
  Routine (*start)(Component&, const OpArg&);
};

struct OpTable {
  const OpTable* base;
  std::span<const OpEntry> entries;
  // Nearest class first, then its bases.
  const OpEntry* find(std::string_view name) const {
    // A derived entry hides a base entry of the same name. The pointer returned leads into a
    // table's static array, so it can be kept, as a timer does.
    for (const OpTable* t = this; t; t = t->base)
      for (const OpEntry& e : t->entries)
        if (e.name == name) return &e;
    return nullptr;
  }
};

} // namespace tl

// In the class body (public section): declares the table.
#define TL_OPS()                                                                                             \
  static const ::tl::OpTable& StaticOps();                                                                   \
  const ::tl::OpTable& ops() const override { return StaticOps(); }

// In the .cpp: TL_OPS_BEGIN(PlayerController, Component) TL_OP(RespwanPlayer) ... TL_OPS_END()
#define TL_OPS_BEGIN(Cls, Base)                                                                              \
  const ::tl::OpTable& Cls::StaticOps() {                                                                    \
    using Self = Cls;                                                                                        \
    using SelfBase = Base;                                                                                   \
    static const ::tl::OpEntry entries[] = {
#define TL_OP(m)                                                                                             \
  {#m, ::tl::OpArgKind::None, [](::tl::Component& c, const ::tl::OpArg&) { static_cast<Self&>(c).m(); },     \
   nullptr},
#define TL_OP_TEXT(m)                                                                                        \
  {#m, ::tl::OpArgKind::Text,                                                                                \
   [](::tl::Component& c, const ::tl::OpArg& a) { static_cast<Self&>(c).m(std::string(a.text)); }, nullptr},
#define TL_OP_INT(m)                                                                                         \
  {#m, ::tl::OpArgKind::Int,                                                                                 \
   [](::tl::Component& c, const ::tl::OpArg& a) { static_cast<Self&>(c).m(a.number); }, nullptr},
#define TL_ROUTINE(m)                                                                                        \
  {#m, ::tl::OpArgKind::Routine, nullptr,                                                                    \
   [](::tl::Component& c, const ::tl::OpArg&) -> ::tl::Routine { return static_cast<Self&>(c).m(); }},
// The extra last element keeps the array from being empty when a class lists no operations, and
// the span leaves it out: three operations make four elements and a span of 3.
#define TL_OPS_END()                                                                                         \
  { "", ::tl::OpArgKind::None, nullptr, nullptr }                                                            \
  }                                                                                                          \
  ;                                                                                                          \
  static const ::tl::OpTable table{&SelfBase::StaticOps(),                                                   \
                                   std::span<const ::tl::OpEntry>(entries, std::size(entries) - 1)};         \
  return table;                                                                                              \
  }
