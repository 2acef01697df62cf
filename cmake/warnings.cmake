# Project-wide compiler settings: strict warnings (errors by default) and the
# sanitizer build. Applied through an interface target so that consumers of
# the installed package do not inherit them.
add_library(vektext_warnings INTERFACE)
target_compile_options(vektext_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(VEKTEXT_WERROR)
  target_compile_options(vektext_warnings INTERFACE -Werror)
endif()

if(VEKTEXT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
