# What `cmake --install` puts beside the programs (the executables and stage libraries install
# from their own folders), and the Debian package that CPack builds from the same install.

# The README with what it links (the stages' README, the pictures), at the same relative places.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvex)
install(FILES stages/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvex/stages)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvex/docs
  FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvex)
set(CPACK_PACKAGE_VENDOR "Corvex")
set(CPACK_PACKAGE_CONTACT "Corvex developers <corvex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "design of hyperbolic natural-draught cooling towers and their analysis deck")
set(CPACK_PACKAGE_DESCRIPTION
  "Corvex designs the reinforced-concrete shell, inclined columns and ring foundation of a
hyperbolic natural-draught cooling tower from one form (or one of 28 standard sizes), writes the
design's data files and turns them into a finite-element deck for the CalculiX solver. The
package holds the application (corvex), the batch tool (corvex-generate) and the three stage
libraries beside them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# corvex_<version>_amd64.deb, the version from project().
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (Qt among them) come from dpkg-shlibdeps; the Chinese
# font of the forms and the solver that runs the deck are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, calculix-ccx")
# The toolkit's own dialogs in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
