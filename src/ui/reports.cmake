target_sources(washbay_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/busy_cursor.cpp ${CMAKE_CURRENT_LIST_DIR}/busy_cursor.h
  ${CMAKE_CURRENT_LIST_DIR}/page_setup.cpp ${CMAKE_CURRENT_LIST_DIR}/page_setup.h
  ${CMAKE_CURRENT_LIST_DIR}/print_font.cpp ${CMAKE_CURRENT_LIST_DIR}/print_font.h
  ${CMAKE_CURRENT_LIST_DIR}/print_system.cpp ${CMAKE_CURRENT_LIST_DIR}/print_system.h
  ${CMAKE_CURRENT_LIST_DIR}/report_output.cpp ${CMAKE_CURRENT_LIST_DIR}/report_output.h
  ${CMAKE_CURRENT_LIST_DIR}/report_renderer.cpp ${CMAKE_CURRENT_LIST_DIR}/report_renderer.h
  ${CMAKE_CURRENT_LIST_DIR}/sfnt_font.cpp ${CMAKE_CURRENT_LIST_DIR}/sfnt_font.h
  ${CMAKE_CURRENT_LIST_DIR}/TVelaPreview.cpp ${CMAKE_CURRENT_LIST_DIR}/TVelaPreview.h
)
# The print font is found through fontconfig, the font service Qt itself uses here.
target_link_libraries(washbay_gui PRIVATE Fontconfig::Fontconfig)
