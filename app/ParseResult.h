#pragma once

#include <string>
#include <utility>
#include <variant>

namespace app {

// Either a parsed value or the one message that says why it could not be
// parsed. Command lines and scripts are read whole before anything runs, so
// callers only need to know "ok, here it is" or "stop, print this".
template <class T> class ParseResult {
public:
    static ParseResult Success(T value) { return ParseResult(std::in_place_index<0>, std::move(value)); }
    static ParseResult Failure(std::string message) { return ParseResult(std::in_place_index<1>, std::move(message)); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const std::string& error() const { return std::get<1>(state_); }

private:
    template <std::size_t Index, class Arg> ParseResult(std::in_place_index_t<Index> index, Arg&& arg)
        : state_(index, std::forward<Arg>(arg)) {}

    std::variant<T, std::string> state_;
};

}  // namespace app
