/*
 * Keeps the message twice, as std::string for what() and as QString.
 */
#include "EDatabaseError.h"

namespace plat {

EDatabaseError::EDatabaseError(const QString& message, const QString& sql, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_code(code) {}

} // namespace plat
