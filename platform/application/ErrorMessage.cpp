// Turns the exception being handled into a class name and a message, and applies the
// closing "." of the default error box.
#include "ErrorMessage.h"

#include "errors/Exceptions.h"

#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <typeinfo>

namespace {

std::string Demangled(const std::type_info* type)
{
    if (type == nullptr)
        return "unknown";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
        std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

} // namespace

ErrorDescription DescribeCurrentError()
{
    if (!std::current_exception())
        return {};
    try {
        throw;
    } catch (const Exception& error) {
        return {error.ClassName(), error.Message};
    } catch (const std::bad_alloc& error) {
        return {Demangled(&typeid(error)), "Out of memory"};
    } catch (const std::exception& error) {
        return {Demangled(&typeid(error)), error.what()};
    } catch (...) {
        std::string type = Demangled(abi::__cxa_current_exception_type());
        return {type, "Unknown error of type " + type};
    }
}

AnsiString ErrorBoxText(std::string_view message)
{
    AnsiString text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}
