# The Debian package: `cpack` in a build tree turns the installation into quenraeditth_*.deb,
# which `apt-get install ./quenraeditth_*.deb` installs with what it needs to run.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenraeditth)
set(CPACK_PACKAGE_VENDOR "The Quenra Thai Editor developers")
set(CPACK_PACKAGE_CONTACT
    "The Quenra Thai Editor developers <quenra-thai-editor@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quenra-thai-editor.github.io/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Thai text editor with built-in Thai input methods")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quenra Thai Editor writes Thai on machines whose keyboard and system know\n"
    "nothing of Thai: romanized multi-tap input, direct Kedmanee input from a\n"
    "Japanese or US keyboard, an on-screen keyboard and accent pads.\n"
    "It reads UTF-8, UTF-16, Shift_JIS, EUC-JP and TIS-620 files and writes\n"
    "UTF-8, Shift_JIS or EUC-JP.\n"
    "The command-line converter quenra-convert detects, converts and exports\n"
    "files the same way.")

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories in the package must not inherit a group-writable umask of the build machine.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries (Qt 6 widgets, the C++ runtime) come from dpkg-shlibdeps.  The rest is
# loaded at run time and so invisible to it: Qt's X11 platform plugin is only a recommendation
# of libqt6gui6, and without the Thai and Japanese fonts the text and the Japanese-designed
# windows would show empty boxes.  Qt finds Thai line breaks (word wrap between Thai words) with
# libthai, which it opens at run time; ICU (word moves) is linked and found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-thai-tlwg, fonts-ipafont-gothic, libthai0")
# The spelling dictionaries: the editor checks Thai (and English) when they are installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-th, hunspell-en-us")

include(CPack)
