list(APPEND TOVRA_PART_SOURCES
        social/oauth_social_sign_in.cpp social/oauth_social_sign_in.h
        social/social_loopback_reply_handler.cpp social/social_loopback_reply_handler.h
        social/social_oauth_session.cpp social/social_oauth_session.h
        social/social_pkce.cpp social/social_pkce.h
        social/social_sign_in.cpp social/social_sign_in.h)
list(APPEND TOVRA_PART_DEPS Qt6::NetworkAuth Qt6::Gui)
