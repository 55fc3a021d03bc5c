# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all): fortified
# libc calls, stack protector and clash protection, control-flow protection where the target has
# it, a read-only relocation table bound at start-up, and a position-independent program.
# Not for the sanitizer and fuzz builds: ASan replaces the calls that fortification checks.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# Level 3 checks sizes known only at run time too; it needs the compiler's dynamic object size.
check_cxx_source_compiles("
  #if !defined(__has_builtin) || !__has_builtin(__builtin_dynamic_object_size)
  #error no dynamic object size
  #endif
  int main() {}" STRINGSORT_HAS_DYNAMIC_OBJECT_SIZE)
if(STRINGSORT_HAS_DYNAMIC_OBJECT_SIZE)
  set(fortify_level 3)
else()
  set(fortify_level 2)
endif()
# Fortification works only on optimised code, and the toolchain may already define another level.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${fortify_level}>")

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat -Werror=format-security)
  string(MAKE_C_IDENTIFIER "STRINGSORT_CXX_HAS${flag}" var)
  check_cxx_compiler_flag(${flag} ${var})
  if(${var})
    add_compile_options(${flag})
  endif()
endforeach()

# The program is position-independent, so that its load address is random too. Debian's
# compilers make such code by default; an explicit -fPIE would clash with the -fPIC that Qt
# asks of the code that uses it.
check_cxx_source_compiles("
  #ifndef __PIE__
  #error not position-independent
  #endif
  int main() {}" STRINGSORT_CXX_DEFAULT_PIE)
if(NOT STRINGSORT_CXX_DEFAULT_PIE)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
check_linker_flag(CXX -pie STRINGSORT_LINKER_HAS_PIE)
if(STRINGSORT_LINKER_HAS_PIE)
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")
endif()
foreach(flag -Wl,-z,relro -Wl,-z,now)
  string(MAKE_C_IDENTIFIER "STRINGSORT_LINKER_HAS${flag}" var)
  check_linker_flag(CXX ${flag} ${var})
  if(${var})
    add_link_options(${flag})
  endif()
endforeach()
