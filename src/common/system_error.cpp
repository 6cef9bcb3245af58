/*
 * Turns errno values and standard error codes into Russian reasons. Common file and folder errors
 * get fixed texts, and any other errno falls back to the C library's strerror text. The error_code
 * overload sends generic and system category codes through the same table and leaves other
 * categories to their own message.
 */
#include "common/system_error.h"

#include <cerrno>
#include <cstring>

namespace dvk {

std::string SystemErrorText(int code) {
    switch (code) {
        case EACCES:
            return "нет доступа";
        case EPERM:
            return "операция не разрешена";
        case ENOENT:
            return "файл или папка не существует";
        case ENOSPC:
            return "на диске нет места";
        case EDQUOT:
            return "превышена дисковая квота";
        case EROFS:
            return "файловая система доступна только для чтения";
        case EISDIR:
            return "это папка";
        case ENOTDIR:
            return "часть пути не является папкой";
        case EEXIST:
            return "файл уже существует";
        case ENOTEMPTY:
            return "папка не пуста";
        case EBUSY:
        // EBUSY and ETXTBSY read the same to the user, as do EMFILE and ENFILE below.
        case ETXTBSY:
            return "файл занят";
        case EIO:
            return "ошибка ввода-вывода";
        case ELOOP:
            return "слишком много символических ссылок";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        case EMFILE:
        case ENFILE:
            return "слишком много открытых файлов";
        case ENOMEM:
            return "недостаточно памяти";
        case EXDEV:
            return "файлы на разных устройствах";
        case EFBIG:
            return "файл слишком велик";
        default:
            // An unlisted code gets strerror's text, copied into the returned string.
            return std::strerror(code);
    }
}

std::string SystemErrorText(const std::error_code& ec) {
    // Values of these two categories go through the errno table above; any other category keeps
    // ec.message().
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return SystemErrorText(ec.value());
    return ec.message();
}

}  // namespace dvk
