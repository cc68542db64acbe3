#include "cli/SimdjsonLibrary.h"

#ifdef TAVRO_SIMDJSON_LIBRARY

#include "cli/Platform.h"

#include <simdjson.h>

namespace tavro::cli {

namespace {

using ActiveImplementation = simdjson::internal::atomic_ptr<const simdjson::implementation> &(*)();

// The library's own get_active_implementation, from the library loaded on first use.
ActiveImplementation activeImplementation()
{
    static const auto function = reinterpret_cast<ActiveImplementation>(
        libraryFunction(TAVRO_SIMDJSON_LIBRARY, "_ZN8simdjson25get_active_implementationEv"));
    return function;
}

} // namespace

bool simdjsonLoaded()
{
    return activeImplementation() != nullptr;
}

} // namespace tavro::cli

// The one function of the library that simdjson's parser calls by name; all else goes through
// the implementation it gives. Callers check simdjsonLoaded() first.
simdjson::internal::atomic_ptr<const simdjson::implementation> &simdjson::get_active_implementation()
{
    return tavro::cli::activeImplementation()();
}

#else

namespace tavro::cli {

bool simdjsonLoaded()
{
    return true; // linked
}

} // namespace tavro::cli

#endif
