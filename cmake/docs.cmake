# The API reference: `cmake --build DIR --target docs` runs Doxygen over the
# public headers into VEKTEXT_DOCS_DIR/html (scripts/docs.sh: build/docs/html).
# With VEKTEXT_WERROR (the default) a warning, such as a public member
# without a comment, fails the build. Without Doxygen there is no target.
if(NOT PROJECT_IS_TOP_LEVEL)
  return()
endif()
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
set(VEKTEXT_DOCS_DIR ${PROJECT_BINARY_DIR}/docs CACHE PATH "Where the API reference is written (an html folder)")
if(DOXYGEN_FOUND AND Python3_FOUND)
  if(VEKTEXT_WERROR)
    set(VEKTEXT_DOCS_WARN_AS_ERROR FAIL_ON_WARNINGS)
  else()
    set(VEKTEXT_DOCS_WARN_AS_ERROR NO)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/docs/doxygen/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${VEKTEXT_DOCS_DIR}/html
    COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "API reference: ${VEKTEXT_DOCS_DIR}/html/index.html"
    VERBATIM)
endif()
