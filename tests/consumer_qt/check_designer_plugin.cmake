# Installs the build tree into a scratch prefix that is not on the system's
# library path, then loads the installed Designer plugin from there as a
# user does: QT_PLUGIN_PATH pointing at the prefix's plugin folder, nothing
# on LD_LIBRARY_PATH.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P check_designer_plugin.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
file(GLOB_RECURSE plugin "${WORK_DIR}/prefix/libvektext_designer.so")
if(NOT plugin)
  message(FATAL_ERROR "no Designer plugin installed under ${WORK_DIR}/prefix")
endif()
get_filename_component(designer_dir "${plugin}" DIRECTORY)
get_filename_component(plugin_root "${designer_dir}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G Ninja RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "configuring the check failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${WORK_DIR}/build" RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "building the check failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH "QT_PLUGIN_PATH=${plugin_root}"
                        QT_QPA_PLATFORM=offscreen "${WORK_DIR}/build/plugin_check"
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the installed plugin failed: ${rc}")
endif()
