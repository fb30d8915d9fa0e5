# The help pages packed for the help screens, as the DOS build packs them:
# gen/help_pages.inc in the build tree, included by src/driver/help.cpp.
function(add_help_pages target root)
  add_executable(helppack ${root}/tools/helppack/helppack.cpp)
  set(pages ${root}/src/driver/help_first.txt ${root}/src/driver/help_next.txt
    ${root}/src/driver/help_options.txt)
  set(gen ${CMAKE_CURRENT_BINARY_DIR}/gen)
  add_custom_command(OUTPUT ${gen}/help_pages.inc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}
    COMMAND helppack ${gen}/help_pages.inc ${pages}
    DEPENDS helppack ${pages})
  target_sources(${target} PRIVATE ${gen}/help_pages.inc)
  target_include_directories(${target} PRIVATE ${gen})
endfunction()
