include(GNUInstallDirs)

# The installed files find one another by relative paths, so the prefix can be chosen as late as `cmake --install`.
file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH pc_to_include ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
set_target_properties(velmor-station PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")

configure_file(cmake/tarrowusb.pc.in tarrowusb.pc @ONLY)
configure_file(cmake/70-tarrow.rules.in 70-tarrow.rules @ONLY)

install(TARGETS velmor-station tarrow-sim tarrowusb)
install(FILES ${PROJECT_BINARY_DIR}/tarrowusb.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(FILES ${PROJECT_BINARY_DIR}/70-tarrow.rules DESTINATION lib/udev/rules.d)
