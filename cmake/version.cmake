# The program's version, written once: the root project takes it as its VERSION; the launcher's
# code, its Windows resources and the desktop copy's name are made from it.
set(ZARVEL_VERSION 1.2)

# Gives `target` the header "launcher/version.h" that holds the version for the code.
function(zarvel_version_header target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../portable/src/launcher/version.h.in
                 ${folder}/launcher/version.h @ONLY)
  target_include_directories(${target} PUBLIC ${folder})
endfunction()
