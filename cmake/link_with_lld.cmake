# lld links the test and fuzz executables several times faster than GNU ld, which took about a quarter
# of a cold build; GNU ld stays where lld is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld BRENVOX_HAS_LLD)
if(BRENVOX_HAS_LLD)
    add_link_options(-fuse-ld=lld)
endif()
