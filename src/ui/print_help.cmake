# Printing, print preview, help and About, added to the window's library;
# the help document is made from its Markdown text at build time and lies
# next to the program.
find_package(Qt6 REQUIRED COMPONENTS Gui PrintSupport Pdf PdfWidgets)

file(GLOB VELMORA_UI_PRINT_HELP CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/print/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/print/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/help/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/help/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/print_help.cpp ${CMAKE_CURRENT_SOURCE_DIR}/print_help.h)
target_sources(velmora_ui PRIVATE ${VELMORA_UI_PRINT_HELP})
target_link_libraries(velmora_ui PUBLIC Qt6::PrintSupport Qt6::Pdf Qt6::PdfWidgets)

add_executable(velmora-make-help help/tool/make_help_pdf.cpp)
target_link_libraries(velmora-make-help PRIVATE Qt6::Gui)
target_compile_options(velmora-make-help PRIVATE ${VELMORA_WARNINGS})

set(VELMORA_HELP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/help/document/VELMORAIntroductionOverview.md)
set(VELMORA_HELP_PDF ${CMAKE_CURRENT_BINARY_DIR}/VELMORAIntroductionOverview.pdf)
add_custom_command(OUTPUT ${VELMORA_HELP_PDF}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:velmora-make-help> ${VELMORA_HELP_SOURCE} ${VELMORA_HELP_PDF}
  DEPENDS velmora-make-help ${VELMORA_HELP_SOURCE}
  COMMENT "Making the help document"
  VERBATIM)
add_custom_target(velmora-help-document ALL DEPENDS ${VELMORA_HELP_PDF})
add_dependencies(velmora velmora-help-document)
# The built document, for the tests.
target_compile_definitions(velmora_ui INTERFACE VELMORA_BUILT_HELP_DOCUMENT="${VELMORA_HELP_PDF}")

install(TARGETS velmora RUNTIME DESTINATION bin)
install(FILES ${VELMORA_HELP_PDF} DESTINATION bin)
