# Project-wide compiler settings: strict warnings (errors by default) and the
# sanitizer build. Applied through an interface target so that consumers of
# the installed package do not inherit them.
set(VEKTEXT_WARNING_FLAGS
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
# g++ 12 warns falsely about overlapping copies in std::string's operator+
# once it inlines at -O2 and above (GCC bug 105329, fixed in 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VEKTEXT_WARNING_FLAGS -Wno-restrict)
endif()
if(VEKTEXT_WERROR)
  list(APPEND VEKTEXT_WARNING_FLAGS -Werror)
endif()
add_library(vektext_warnings INTERFACE)
target_compile_options(vektext_warnings INTERFACE ${VEKTEXT_WARNING_FLAGS})

# The exported libraries take the flags as their own compile options rather
# than by linking vektext_warnings: a static library's link dependencies are
# exported with it, and this target is for the build alone.
function(vektext_strict_warnings target)
  target_compile_options(${target} PRIVATE ${VEKTEXT_WARNING_FLAGS})
endfunction()

if(VEKTEXT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
