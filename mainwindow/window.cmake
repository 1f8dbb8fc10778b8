# The main window Form1 and its engine host.
add_library(varezor_mainwindow STATIC
  ${CMAKE_CURRENT_LIST_DIR}/applylanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/applylanguage.h
  ${CMAKE_CURRENT_LIST_DIR}/form1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form1.h
  ${CMAKE_CURRENT_LIST_DIR}/form1files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form1results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form1search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/guienginehost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/guienginehost.h
  ${CMAKE_CURRENT_LIST_DIR}/statuslabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statuslabel.h
  ${CMAKE_CURRENT_LIST_DIR}/windowicon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowicon.h
)
# detailview/ and dialogs/ are added after this folder; their targets are
# resolved when the build is generated.
target_link_libraries(varezor_mainwindow PUBLIC
  varezor_engine varezor_mainwindow_logic varezor_settings varezor_settingswindow
  varezor_detailview varezor_dialogs varezor_platform Qt6::Widgets varezor_options)
