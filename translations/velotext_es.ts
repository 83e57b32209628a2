<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ContactChooser</name>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>The contacts cannot be read: %1.</source>
        <translation>No se pueden leer los contactos: %1.</translation>
    </message>
    <message>
        <source>There are no contacts with a phone number on this device. Import them from a vCard or CSV file.</source>
        <translation>No hay contactos con número de teléfono en este dispositivo. Impórtelos desde un archivo vCard o CSV.</translation>
    </message>
</context>
<context>
    <name>ContactImport</name>
    <message>
        <source>Import contacts</source>
        <translation>Importar contactos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>
Nothing was imported.</source>
        <translation>
No se ha importado nada.</translation>
    </message>
    <message>
        <source>vCard or CSV &amp;file:</source>
        <translation>&amp;Archivo vCard o CSV:</translation>
    </message>
    <message>
        <source>too large (%1 MB; at most %2 MB)</source>
        <translation>demasiado grande (%1 MB; como máximo %2 MB)</translation>
    </message>
    <message>
        <source>too large (at most %1 MB)</source>
        <translation>demasiado grande (como máximo %1 MB)</translation>
    </message>
    <message>
        <source>: no vCard in this file</source>
        <translation>: no hay ninguna vCard en este archivo</translation>
    </message>
    <message numerus="yes">
        <source>Imported %n contacts: %1 new, %2 updated, %3 unchanged</source>
        <translation>
            <numerusform>%n contacto importado: %1 nuevos, %2 actualizados, %3 sin cambios</numerusform>
            <numerusform>%n contactos importados: %1 nuevos, %2 actualizados, %3 sin cambios</numerusform>
        </translation>
    </message>
    <message>
        <source>; left out: %1 unreadable values, %2 cards</source>
        <translation>; omitidos: %1 valores ilegibles, %2 tarjetas</translation>
    </message>
    <message>
        <source>; skipped 1 row without a number: %1</source>
        <translation>; se ha saltado 1 fila sin número: %1</translation>
    </message>
    <message numerus="yes">
        <source>; skipped %n rows without a number: %1</source>
        <translation>
            <numerusform>; se ha saltado %n fila sin número: %1</numerusform>
            <numerusform>; se han saltado %n filas sin número: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>a quoted value begun on this line is never closed</source>
        <translation>un valor entre comillas empezado en esta línea nunca se cierra</translation>
    </message>
    <message>
        <source>the file is empty: no header row and no contacts</source>
        <translation>el archivo está vacío: no hay fila de cabecera ni contactos</translation>
    </message>
    <message>
        <source>no header row naming a column of phone numbers (such as Phone, Mobile, Telefon, Handy, Téléphone, Portable, Teléfono, Móvil): &quot;%1&quot;; nothing is guessed</source>
        <translation>ninguna fila de cabecera nombra una columna de números de teléfono (como Phone, Mobile, Telefon, Handy, Téléphone, Portable, Teléfono, Móvil): «%1»; no se adivina nada</translation>
    </message>
    <message numerus="yes">
        <source>
... and %n more</source>
        <translation>
            <numerusform>
… y %n más</numerusform>
            <numerusform>
… y %n más</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>(contact could not be read)</source>
        <translation>(no se pudo leer el contacto)</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Copyright (C) 2026<byte value="xd"/>
Velotext developers</source>
        <translation>Copyright (C) 2026<byte value="xd"/>
Los desarrolladores de Velotext</translation>
    </message>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Members</source>
        <translation>Miembros</translation>
    </message>
    <message>
        <source>New Member</source>
        <translation>Nuevo miembro</translation>
    </message>
    <message>
        <source>&amp;Member Name:</source>
        <translation>&amp;Nombre del miembro:</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Número:</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>%d characters</source>
        <translation>Caracteres: %d</translation>
    </message>
    <message>
        <source>Send Status</source>
        <translation>Estado del envío</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Mensaje:</translation>
    </message>
    <message>
        <source>Recepients (To):</source>
        <translation>Destinatarios (Para):</translation>
    </message>
    <message>
        <source>Send Successful</source>
        <translation>Envío correcto</translation>
    </message>
    <message>
        <source>The SMS was successfully added to Pocket Outlook&apos;s Outbox folder.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook was also automatically started so that it can send the message.</source>
        <translation>El SMS se ha añadido a la bandeja de salida de Pocket Outlook.<byte value="xd"/>
<byte value="xd"/>
Pocket Outlook también se ha iniciado para que pueda enviar el mensaje.</translation>
    </message>
    <message>
        <source>Send Later</source>
        <translation>Enviar más tarde</translation>
    </message>
    <message>
        <source>&amp;Day:</source>
        <translation>&amp;Día:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Hora:</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Respuestas</translation>
    </message>
    <message>
        <source>Group from Replies</source>
        <translation>Grupo a partir de respuestas</translation>
    </message>
</context>
<context>
    <name>MenuBar</name>
    <message>
        <source>, or F10 or the Menu key</source>
        <translation>, o F10 o la tecla Menú</translation>
    </message>
    <message>
        <source>Input panel</source>
        <translation>Panel de entrada</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Add from Group</source>
        <translation>Añadir desde un grupo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>Clear Message</source>
        <translation>Borrar el mensaje</translation>
    </message>
    <message>
        <source>Add Contact</source>
        <translation>Añadir contacto</translation>
    </message>
    <message>
        <source>Clear Recepients</source>
        <translation>Quitar los destinatarios</translation>
    </message>
    <message>
        <source>Delete Recepient</source>
        <translation>Quitar el destinatario</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Resend to Failed</source>
        <translation>Reenviar a los fallidos</translation>
    </message>
    <message>
        <source>Copy to Message</source>
        <translation>Copiar al mensaje</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Insert Field</source>
        <translation>Insertar campo</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nombre de pila</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Send Later…</source>
        <translation>Enviar más tarde…</translation>
    </message>
    <message>
        <source>Send Now</source>
        <translation>Enviar ahora</translation>
    </message>
    <message>
        <source>Other Replies</source>
        <translation>Otras respuestas</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Respuestas</translation>
    </message>
    <message>
        <source>Group from Replies…</source>
        <translation>Grupo a partir de respuestas…</translation>
    </message>
    <message>
        <source>Allow Messages Again</source>
        <translation>Permitir mensajes de nuevo</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Velotext</source>
        <translation>Velotext</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Borradores</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Members of group: %s</source>
        <translation>Miembros del grupo: %s</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>Good day to you!</source>
        <translation>¡Buenos días!</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Enviando…</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallido</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this group and all its members?</source>
        <translation>¿Seguro que desea eliminar este grupo y todos sus miembros?</translation>
    </message>
    <message>
        <source>Are you sure you want to clear?</source>
        <translation>¿Seguro que desea vaciarlo todo?</translation>
    </message>
    <message>
        <source>Do you want to receive delivery notification?<byte value="xd"/>
<byte value="xd"/>
Note: Delivery notification is 1 SMS per recepient.</source>
        <translation>¿Desea recibir una confirmación de entrega?<byte value="xd"/>
<byte value="xd"/>
Nota: cada confirmación de entrega cuesta 1 SMS por destinatario.</translation>
    </message>
    <message>
        <source>Please select a contact</source>
        <translation>Seleccione un contacto</translation>
    </message>
    <message>
        <source>Nothing was sent: the message could not be stored.</source>
        <translation>No se ha enviado nada: no se pudo guardar el mensaje.</translation>
    </message>
    <message>
        <source>Nothing was sent: the recipients could not be read.</source>
        <translation>No se ha enviado nada: no se pudieron leer los destinatarios.</translation>
    </message>
    <message>
        <source>Nothing was sent: no recipient could be read from the contacts.</source>
        <translation>No se ha enviado nada: no se pudo leer ningún destinatario de los contactos.</translation>
    </message>
    <message>
        <source>Nothing was sent: another program is using the message store.</source>
        <translation>No se ha enviado nada: otro programa está usando el almacén de mensajes.</translation>
    </message>
    <message>
        <source>Nothing was sent: the disk is full.</source>
        <translation>No se ha enviado nada: el disco está lleno.</translation>
    </message>
    <message>
        <source>Nothing was sent: the message store cannot be used.</source>
        <translation>No se ha enviado nada: no se puede usar el almacén de mensajes.</translation>
    </message>
    <message>
        <source>The drafts could not be read: %s</source>
        <translation>No se pudieron leer los borradores: %s</translation>
    </message>
    <message>
        <source>The draft could not be saved: %s</source>
        <translation>No se pudo guardar el borrador: %s</translation>
    </message>
    <message>
        <source>The draft could not be deleted: %s</source>
        <translation>No se pudo eliminar el borrador: %s</translation>
    </message>
    <message>
        <source>The groups could not be read: %s</source>
        <translation>No se pudieron leer los grupos: %s</translation>
    </message>
    <message>
        <source>The group could not be saved: %s</source>
        <translation>No se pudo guardar el grupo: %s</translation>
    </message>
    <message>
        <source>The group could not be deleted: %s</source>
        <translation>No se pudo eliminar el grupo: %s</translation>
    </message>
    <message>
        <source>The members could not be read: %s</source>
        <translation>No se pudieron leer los miembros: %s</translation>
    </message>
    <message>
        <source>The members could not be saved: %s</source>
        <translation>No se pudieron guardar los miembros: %s</translation>
    </message>
    <message>
        <source>The members could not be deleted: %s</source>
        <translation>No se pudieron eliminar los miembros: %s</translation>
    </message>
    <message>
        <source>The message could not be saved: %s</source>
        <translation>No se pudo guardar el mensaje: %s</translation>
    </message>
    <message>
        <source>The message could not be read: %s</source>
        <translation>No se pudo leer el mensaje: %s</translation>
    </message>
    <message>
        <source>The draft could not be read: %s</source>
        <translation>No se pudo leer el borrador: %s</translation>
    </message>
    <message>
        <source>The recipient could not be added: %s</source>
        <translation>No se pudo añadir el destinatario: %s</translation>
    </message>
    <message>
        <source>The group&apos;s members could not be added: %s</source>
        <translation>No se pudieron añadir los miembros del grupo: %s</translation>
    </message>
    <message>
        <source>The recipients could not be cleared: %s</source>
        <translation>No se pudieron quitar los destinatarios: %s</translation>
    </message>
    <message>
        <source>The recipient could not be deleted: %s</source>
        <translation>No se pudo quitar el destinatario: %s</translation>
    </message>
    <message>
        <source>Nothing was sent yet.</source>
        <translation>Todavía no se ha enviado nada.</translation>
    </message>
    <message numerus="yes">
        <source>%d waiting</source>
        <translation>
            <numerusform>%d en espera</numerusform>
            <numerusform>%d en espera</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d sent</source>
        <translation>
            <numerusform>%d enviado</numerusform>
            <numerusform>%d enviados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d delivered</source>
        <translation>
            <numerusform>%d entregado</numerusform>
            <numerusform>%d entregados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d failed</source>
        <translation>
            <numerusform>%d fallido</numerusform>
            <numerusform>%d fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d unconfirmed</source>
        <translation>
            <numerusform>%d sin confirmar</numerusform>
            <numerusform>%d sin confirmar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d twice in the list</source>
        <translation>
            <numerusform>%d repetido en la lista</numerusform>
            <numerusform>%d repetidos en la lista</numerusform>
        </translation>
    </message>
    <message>
        <source>no recipients</source>
        <translation>ningún destinatario</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Handed on</source>
        <translation>Entregado al transporte</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Delivered</source>
        <translation>Entregado</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Sin confirmar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Repetido</translation>
    </message>
    <message>
        <source>It waits to be handed to the transport.</source>
        <translation>Espera a entregarse al medio de envío.</translation>
    </message>
    <message>
        <source>The transport has it; tmail learns later whether it was sent.</source>
        <translation>El medio de envío lo tiene; tmail sabrá más tarde si se envió.</translation>
    </message>
    <message>
        <source>The transport says it was sent.</source>
        <translation>El medio de envío indica que se envió.</translation>
    </message>
    <message>
        <source>The network says it was delivered.</source>
        <translation>La red indica que se entregó.</translation>
    </message>
    <message>
        <source>It was not sent.</source>
        <translation>No se envió.</translation>
    </message>
    <message>
        <source>It may have been sent, but no one can tell; it is not sent again by itself.</source>
        <translation>Puede que se enviara, pero nadie puede saberlo; no se vuelve a enviar por sí solo.</translation>
    </message>
    <message>
        <source>The same number stands earlier in the message; it gets the message once, there.</source>
        <translation>El mismo número aparece antes en el mensaje; lo recibe una vez, allí.</translation>
    </message>
    <message>
        <source>Number: %s</source>
        <translation>Número: %s</translation>
    </message>
    <message>
        <source>State: %s</source>
        <translation>Estado: %s</translation>
    </message>
    <message>
        <source>Reason: %s</source>
        <translation>Motivo: %s</translation>
    </message>
    <message>
        <source>Attempts: %d</source>
        <translation>Intentos: %d</translation>
    </message>
    <message>
        <source>Queued: %s</source>
        <translation>En cola: %s</translation>
    </message>
    <message>
        <source>Last change: %s</source>
        <translation>Último cambio: %s</translation>
    </message>
    <message>
        <source>Next attempt: %s</source>
        <translation>Próximo intento: %s</translation>
    </message>
    <message>
        <source>%s, queued %s, %s</source>
        <translation>%s, en cola %s, %s</translation>
    </message>
    <message>
        <source>%s, %s, %s</source>
        <translation>%s, %s, %s</translation>
    </message>
    <message numerus="yes">
        <source>Send the message again to the %d recipients it did not reach?</source>
        <translation>
            <numerusform>¿Volver a enviar el mensaje al %d destinatario al que no llegó?</numerusform>
            <numerusform>¿Volver a enviar el mensaje a los %d destinatarios a los que no llegó?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send the message again to the recipient it did not reach?</source>
        <translation>¿Volver a enviar el mensaje al destinatario al que no llegó?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients may have received it already (unconfirmed). Send it to them too?</source>
        <translation>
            <numerusform>Puede que %d destinatario ya lo haya recibido (sin confirmar). ¿Enviárselo también?</numerusform>
            <numerusform>Puede que %d destinatarios ya lo hayan recibido (sin confirmar). ¿Enviárselo también?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient may have received it already (unconfirmed). Send it to that recipient too?</source>
        <translation>Puede que 1 destinatario ya lo haya recibido (sin confirmar). ¿Enviárselo también a ese destinatario?</translation>
    </message>
    <message>
        <source>There is no recipient the message did not reach.</source>
        <translation>No hay ningún destinatario al que no llegara el mensaje.</translation>
    </message>
    <message>
        <source>Replace the message you are writing with this text?</source>
        <translation>¿Sustituir el mensaje que está escribiendo por este texto?</translation>
    </message>
    <message>
        <source>Delete this message from the history?</source>
        <translation>¿Eliminar este mensaje del historial?</translation>
    </message>
    <message>
        <source>This message is still being sent. It can be deleted once every recipient is done.</source>
        <translation>Este mensaje aún se está enviando. Se podrá eliminar cuando todos los destinatarios hayan terminado.</translation>
    </message>
    <message>
        <source>The history cannot be shown: %s</source>
        <translation>No se puede mostrar el historial: %s</translation>
    </message>
    <message>
        <source>The message could not be deleted: %s</source>
        <translation>No se pudo eliminar el mensaje: %s</translation>
    </message>
    <message>
        <source>the message store is damaged.</source>
        <translation>el almacén de mensajes está dañado.</translation>
    </message>
    <message>
        <source>the message store was written by a newer version; it is left as it is.</source>
        <translation>el almacén de mensajes lo escribió una versión más reciente; se deja como está.</translation>
    </message>
    <message>
        <source>another program is using the message store.</source>
        <translation>otro programa está usando el almacén de mensajes.</translation>
    </message>
    <message>
        <source>the message store cannot be read.</source>
        <translation>no se puede leer el almacén de mensajes.</translation>
    </message>
    <message>
        <source>This message is no longer in the history.</source>
        <translation>Este mensaje ya no está en el historial.</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>el disco está lleno.</translation>
    </message>
    <message>
        <source>the application folder may not be written.</source>
        <translation>no se puede escribir en la carpeta de la aplicación.</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>no es un archivo normal.</translation>
    </message>
    <message>
        <source>the file could not be read or written.</source>
        <translation>no se pudo leer o escribir el archivo.</translation>
    </message>
    <message>
        <source>it is too long.</source>
        <translation>es demasiado largo.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Its text: %s</source>
        <translation>Su texto: %s</translation>
    </message>
    <message>
        <source>%d characters, %d SMS each, %d SMS in all</source>
        <translation>%d caracteres, %d SMS cada uno, %d SMS en total</translation>
    </message>
    <message>
        <source>%d–%d SMS each, %d SMS in all</source>
        <translation>%d–%d SMS cada uno, %d SMS en total</translation>
    </message>
    <message>
        <source>%d SMS each, %d SMS in all</source>
        <translation>%d SMS cada uno, %d SMS en total</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>To %s:<byte value="xd"/>
<byte value="xd"/>
%s<byte value="xd"/>
<byte value="xd"/>
%d SMS, %s</source>
        <translation>Para %s:<byte value="xd"/>
<byte value="xd"/>
%s<byte value="xd"/>
<byte value="xd"/>
%d SMS, %s</translation>
    </message>
    <message>
        <source>Select the recipient whose text you want to see.</source>
        <translation>Seleccione el destinatario cuyo texto quiere ver.</translation>
    </message>
    <message>
        <source>The contact of this recipient cannot be read, so it cannot be sent.</source>
        <translation>No se puede leer el contacto de este destinatario, así que no se puede enviar.</translation>
    </message>
    <message>
        <source>GSM 7-bit</source>
        <translation>GSM de 7 bits</translation>
    </message>
    <message>
        <source>UCS-2 (Unicode)</source>
        <translation>UCS-2 (Unicode)</translation>
    </message>
    <message>
        <source>Nothing was sent: the text has the field %s, which is not known.<byte value="xd"/>
<byte value="xd"/>
The fields are {first name}, {last name}, {name} and {number}; {{ and }} stand for a brace.</source>
        <translation>No se ha enviado nada: el texto tiene el campo %s, que no se conoce.<byte value="xd"/>
<byte value="xd"/>
Los campos son {first name}, {last name}, {name} y {number}; {{ y }} representan una llave.</translation>
    </message>
    <message>
        <source>Nothing was sent: with its fields filled in, the text for %s is longer than %d characters.</source>
        <translation>No se ha enviado nada: con sus campos rellenados, el texto para %s tiene más de %d caracteres.</translation>
    </message>
    <message>
        <source>%s: Send anyway?</source>
        <translation>%s: ¿Enviar de todos modos?</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no first name</source>
        <translation>
            <numerusform>%d destinatario no tiene nombre de pila</numerusform>
            <numerusform>%d destinatarios no tienen nombre de pila</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no last name</source>
        <translation>
            <numerusform>%d destinatario no tiene apellidos</numerusform>
            <numerusform>%d destinatarios no tienen apellidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no name</source>
        <translation>
            <numerusform>%d destinatario no tiene nombre</numerusform>
            <numerusform>%d destinatarios no tienen nombre</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%d recipients have no number</source>
        <translation>
            <numerusform>%d destinatario no tiene número</numerusform>
            <numerusform>%d destinatarios no tienen número</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient has no first name</source>
        <translation>1 destinatario no tiene nombre de pila</translation>
    </message>
    <message>
        <source>1 recipient has no last name</source>
        <translation>1 destinatario no tiene apellidos</translation>
    </message>
    <message>
        <source>1 recipient has no name</source>
        <translation>1 destinatario no tiene nombre</translation>
    </message>
    <message>
        <source>1 recipient has no number</source>
        <translation>1 destinatario no tiene número</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Today, Tomorrow or a date like %s</source>
        <translation>Hoy, Mañana o una fecha como %s</translation>
    </message>
    <message>
        <source>A time like %s</source>
        <translation>Una hora como %s</translation>
    </message>
    <message>
        <source>Type the day as Today, Tomorrow or a date like %s.</source>
        <translation>Escriba el día como Hoy, Mañana o una fecha como %s.</translation>
    </message>
    <message>
        <source>Type the time like %s.</source>
        <translation>Escriba la hora como %s.</translation>
    </message>
    <message>
        <source>That time has passed. Choose a later one.</source>
        <translation>Esa hora ya ha pasado. Elija una posterior.</translation>
    </message>
    <message>
        <source>That is more than a year ahead. Choose a time within a year.</source>
        <translation>Eso es dentro de más de un año. Elija una hora dentro de un año.</translation>
    </message>
    <message>
        <source>%s does not exist on that day: the clocks go forward then. Choose another time.</source>
        <translation>%s no existe ese día: los relojes se adelantan. Elija otra hora.</translation>
    </message>
    <message>
        <source>No timer runs for Velotext on this computer: the message goes out only while Velotext runs.</source>
        <translation>No hay ningún temporizador para Velotext en este equipo: el mensaje solo sale mientras Velotext está abierto.</translation>
    </message>
    <message>
        <source>Scheduled for %s</source>
        <translation>Programado para %s</translation>
    </message>
    <message>
        <source>Scheduled for %s<byte value="xd"/>
<byte value="xd"/>
To: %s<byte value="xd"/>
<byte value="xd"/>
%s</source>
        <translation>Programado para %s<byte value="xd"/>
<byte value="xd"/>
Para: %s<byte value="xd"/>
<byte value="xd"/>
%s</translation>
    </message>
    <message>
        <source>scheduled %s, sent %s</source>
        <translation>programado %s, enviado %s</translation>
    </message>
    <message>
        <source>Cancel this message, scheduled for %s? It is not sent.</source>
        <translation>¿Cancelar este mensaje programado para %s? No se enviará.</translation>
    </message>
    <message>
        <source>The phone already holds this message and will still send it at %s: its app cannot take it back. Remove it from the history all the same?</source>
        <translation>El teléfono ya tiene este mensaje y lo enviará igualmente a las %s: su aplicación no puede recuperarlo. ¿Quitarlo del historial de todos modos?</translation>
    </message>
    <message>
        <source>This message is being sent now and can no longer be cancelled.</source>
        <translation>Este mensaje se está enviando y ya no se puede cancelar.</translation>
    </message>
    <message>
        <source>The message could not be cancelled: %s</source>
        <translation>No se pudo cancelar el mensaje: %s</translation>
    </message>
    <message>
        <source>The message could not be sent now: %s</source>
        <translation>No se pudo enviar el mensaje ahora: %s</translation>
    </message>
    <message>
        <source>This message no longer waits for its time.</source>
        <translation>Este mensaje ya no espera a su hora.</translation>
    </message>
    <message numerus="yes">
        <source>%d opted out</source>
        <translation>
            <numerusform>%d dado de baja</numerusform>
            <numerusform>%d dados de baja</numerusform>
        </translation>
    </message>
    <message>
        <source>Opted out</source>
        <translation>De baja</translation>
    </message>
    <message>
        <source>The number replied STOP: it gets no messages until they are allowed again.</source>
        <translation>El número respondió STOP: no recibe mensajes hasta que se vuelvan a permitir.</translation>
    </message>
    <message numerus="yes">
        <source>%d replies</source>
        <translation>
            <numerusform>%d respuesta</numerusform>
            <numerusform>%d respuestas</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply</source>
        <translation>1 respuesta</translation>
    </message>
    <message>
        <source>%s · %s</source>
        <translation>%s · %s</translation>
    </message>
    <message>
        <source>Failed: %s, queued %s, %s</source>
        <translation>Fallido: %s, en cola %s, %s</translation>
    </message>
    <message>
        <source>%s %d</source>
        <translation>%s %d</translation>
    </message>
    <message>
        <source>other %d</source>
        <translation>otras %d</translation>
    </message>
    <message>
        <source>no answer %d</source>
        <translation>sin respuesta %d</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>Answers: %s</source>
        <translation>Respuestas: %s</translation>
    </message>
    <message>
        <source>%s, %s, %s, replied %s: %s</source>
        <translation>%s, %s, %s, respondió %s: %s</translation>
    </message>
    <message>
        <source>Reply of %s:</source>
        <translation>Respuesta de %s:</translation>
    </message>
    <message>
        <source>No reply yet.</source>
        <translation>Aún no hay respuesta.</translation>
    </message>
    <message>
        <source>Replies</source>
        <translation>Respuestas</translation>
    </message>
    <message>
        <source>Other Replies</source>
        <translation>Otras respuestas</translation>
    </message>
    <message>
        <source>No reply came yet.</source>
        <translation>Aún no ha llegado ninguna respuesta.</translation>
    </message>
    <message>
        <source>No reply came that answers none of the messages.</source>
        <translation>No ha llegado ninguna respuesta que no conteste a ninguno de los mensajes.</translation>
    </message>
    <message>
        <source>%s, %s: %s</source>
        <translation>%s, %s: %s</translation>
    </message>
    <message numerus="yes">
        <source>%s, %d recipients</source>
        <translation>
            <numerusform>%s, %d destinatario</numerusform>
            <numerusform>%s, %d destinatarios</numerusform>
        </translation>
    </message>
    <message>
        <source>%s – %s</source>
        <translation>%s – %s</translation>
    </message>
    <message>
        <source>No recipient gave this answer.</source>
        <translation>Ningún destinatario dio esta respuesta.</translation>
    </message>
    <message numerus="yes">
        <source>%d of these recipients are no longer in the contacts and were left out of the group: %s.</source>
        <translation>
            <numerusform>%d de estos destinatarios ya no está en los contactos y se ha dejado fuera del grupo: %s.</numerusform>
            <numerusform>%d de estos destinatarios ya no están en los contactos y se han dejado fuera del grupo: %s.</numerusform>
        </translation>
    </message>
    <message>
        <source>No group was made: none of these recipients is in the contacts any more.</source>
        <translation>No se ha creado ningún grupo: ninguno de estos destinatarios sigue en los contactos.</translation>
    </message>
    <message>
        <source>%s asked to receive no more messages (replied &quot;%s&quot; on %s).<byte value="xd"/>
<byte value="xd"/>
Allow messages to this number again?</source>
        <translation>%s pidió no recibir más mensajes (respondió «%s» el %s).<byte value="xd"/>
<byte value="xd"/>
¿Permitir de nuevo los mensajes a este número?</translation>
    </message>
    <message>
        <source>This recipient did not ask to receive no more messages.</source>
        <translation>Este destinatario no pidió dejar de recibir mensajes.</translation>
    </message>
    <message>
        <source>Messages could not be allowed again: %s</source>
        <translation>No se pudieron volver a permitir los mensajes: %s</translation>
    </message>
    <message numerus="yes">
        <source>%d recipients asked to receive no more messages (they replied STOP) and will be left out: %s. Send to the other %d?</source>
        <translation>
            <numerusform>%d destinatario pidió no recibir más mensajes (respondió STOP) y se dejará fuera: %s. ¿Enviar a los otros %d?</numerusform>
            <numerusform>%d destinatarios pidieron no recibir más mensajes (respondieron STOP) y se dejarán fuera: %s. ¿Enviar a los otros %d?</numerusform>
        </translation>
    </message>
    <message>
        <source>1 recipient asked to receive no more messages (replied STOP) and will be left out: %s. Send to the other %d?</source>
        <translation>1 destinatario pidió no recibir más mensajes (respondió STOP) y se dejará fuera: %s. ¿Enviar a los otros %d?</translation>
    </message>
    <message>
        <source>Nothing was sent: every recipient asked to receive no more messages (they replied STOP).</source>
        <translation>No se ha enviado nada: todos los destinatarios pidieron no recibir más mensajes (respondieron STOP).</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/>
<byte value="xd"/>
%d recipients were left out: they asked to receive no more messages.</source>
        <translation>
            <numerusform><byte value="xd"/>
<byte value="xd"/>
Se ha dejado fuera a %d destinatario: pidió no recibir más mensajes.</numerusform>
            <numerusform><byte value="xd"/>
<byte value="xd"/>
Se ha dejado fuera a %d destinatarios: pidieron no recibir más mensajes.</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
1 recipient was left out: it asked to receive no more messages.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Se ha dejado fuera a 1 destinatario: pidió no recibir más mensajes.</translation>
    </message>
    <message>
        <source>Group from Replies</source>
        <translation>Grupo a partir de respuestas</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Elegir</translation>
    </message>
</context>
<context>
    <name>tmail</name>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>
See History in Velotext, or tmail --status.</source>
        <translation>
Consulte el historial en Velotext o tmail --status.</translation>
    </message>
    <message>
        <source>SMS cannot go out</source>
        <translation>No se pueden enviar los SMS</translation>
    </message>
    <message>
        <source>%1; the messages stay in the Outbox.</source>
        <translation>%1; los mensajes siguen en la bandeja de salida.</translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) failed</source>
        <translation>
            <numerusform>%n destinatario fallido</numerusform>
            <numerusform>%n destinatarios fallidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recipient(s) may not have got it (unconfirmed)</source>
        <translation>
            <numerusform>puede que %n destinatario no lo haya recibido (sin confirmar)</numerusform>
            <numerusform>puede que %n destinatarios no lo hayan recibido (sin confirmar)</numerusform>
        </translation>
    </message>
    <message>
        <source>Some SMS were not sent</source>
        <translation>Algunos SMS no se enviaron</translation>
    </message>
    <message>
        <source>SMS wait to be sent</source>
        <translation>Hay SMS esperando a enviarse</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n recipient(s) wait for it.</source>
        <translation>
            <numerusform>%1; %n destinatario lo espera.</numerusform>
            <numerusform>%1; %n destinatarios lo esperan.</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot open the message store %1: %2</source>
        <translation>no se puede abrir el almacén de mensajes %1: %2</translation>
    </message>
    <message>
        <source>Transport: %1 (%2)
</source>
        <translation>Medio de envío: %1 (%2)
</translation>
    </message>
    <message>
        <source>Outbox: 0 messages
Sent: 0 messages
</source>
        <translation>Bandeja de salida: 0 mensajes
Enviados: 0 mensajes
</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 not delivered, %3 still pending, %4 not heard (those stay sent)</source>
        <translation>informes de entrega: %1 entregados, %2 no entregados, %3 pendientes, %4 sin noticias (esos siguen enviados)</translation>
    </message>
    <message>
        <source>delivery reports: %1 delivered, %2 failed, %3 not heard (those stay sent)</source>
        <translation>informes de entrega: %1 entregados, %2 fallidos, %3 sin noticias (esos siguen enviados)</translation>
    </message>
    <message>
        <source>unknown argument &apos;%1&apos;; see tmail --help</source>
        <translation>argumento desconocido «%1»; consulte tmail --help</translation>
    </message>
    <message>
        <source>the device folder cannot be created</source>
        <translation>no se puede crear la carpeta del dispositivo</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>nota: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>aviso: %1</translation>
    </message>
    <message>
        <source>%1; messages stay in the Outbox (see tmail --help)</source>
        <translation>%1; los mensajes siguen en la bandeja de salida (consulte tmail --help)</translation>
    </message>
    <message>
        <source>%1 (see tmail --help)</source>
        <translation>%1 (consulte tmail --help)</translation>
    </message>
    <message>
        <source>another tmail is sending; it takes these messages too</source>
        <translation>otro tmail está enviando; también se encarga de estos mensajes</translation>
    </message>
    <message>
        <source>tmail cannot write to the message store</source>
        <translation>tmail no puede escribir en el almacén de mensajes</translation>
    </message>
    <message>
        <source>1 recipient waits for the transport to confirm</source>
        <translation>1 destinatario espera la confirmación del medio de envío</translation>
    </message>
    <message numerus="yes">
        <source>%n recipients wait for the transport to confirm</source>
        <translation>
            <numerusform>%n destinatario espera la confirmación del medio de envío</numerusform>
            <numerusform>%n destinatarios esperan la confirmación del medio de envío</numerusform>
        </translation>
    </message>
    <message>
        <source>%1; see tmail --status</source>
        <translation>%1; consulte tmail --status</translation>
    </message>
    <message>
        <source>%1: %2; see tmail --status</source>
        <translation>%1: %2; consulte tmail --status</translation>
    </message>
    <message>
        <source>Replies: %1 in all, 1 answers no Send (tmail --replies)</source>
        <translation>Respuestas: %1 en total, 1 no contesta a ningún envío (tmail --replies)</translation>
    </message>
    <message numerus="yes">
        <source>Replies: %1 in all, %n answer no Send (tmail --replies)</source>
        <translation>
            <numerusform>Respuestas: %1 en total, %n no contesta a ningún envío (tmail --replies)</numerusform>
            <numerusform>Respuestas: %1 en total, %n no contestan a ningún envío (tmail --replies)</numerusform>
        </translation>
    </message>
    <message>
        <source>Opted out: %1 since %2 (&quot;%3&quot;; tmail --opt-in lifts it)</source>
        <translation>De baja: %1 desde %2 («%3»; tmail --opt-in lo anula)</translation>
    </message>
    <message>
        <source>Replies cannot be read: %1</source>
        <translation>No se pueden leer las respuestas: %1</translation>
    </message>
    <message>
        <source>Replies: %1</source>
        <translation>Respuestas: %1</translation>
    </message>
    <message>
        <source>Replies cannot be read now: %1</source>
        <translation>No se pueden leer las respuestas ahora: %1</translation>
    </message>
    <message>
        <source>Replies: skipped %1</source>
        <translation>Respuestas: omitido %1</translation>
    </message>
    <message>
        <source>cannot read the replies: %1</source>
        <translation>no se pueden leer las respuestas: %1</translation>
    </message>
    <message>
        <source>No replies to this message</source>
        <translation>No hay respuestas a este mensaje</translation>
    </message>
    <message>
        <source>No replies</source>
        <translation>No hay respuestas</translation>
    </message>
    <message>
        <source> to message %1</source>
        <translation> al mensaje %1</translation>
    </message>
    <message>
        <source> to no Send</source>
        <translation> a ningún envío</translation>
    </message>
    <message>
        <source>no transport is set</source>
        <translation>no hay ningún medio de envío configurado</translation>
    </message>
    <message>
        <source>the command transport cannot give replies</source>
        <translation>el medio de envío command no puede dar respuestas</translation>
    </message>
    <message>
        <source>no replies: %1</source>
        <translation>no hay respuestas: %1</translation>
    </message>
    <message>
        <source>replies cannot be read now: %1</source>
        <translation>no se pueden leer las respuestas ahora: %1</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>omitido: %1</translation>
    </message>
    <message>
        <source>1 new reply</source>
        <translation>1 respuesta nueva</translation>
    </message>
    <message numerus="yes">
        <source>%n new replies</source>
        <translation>
            <numerusform>%n respuesta nueva</numerusform>
            <numerusform>%n respuestas nuevas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n answer a Send)</source>
        <translation>
            <numerusform>(%n contesta a un envío)</numerusform>
            <numerusform>(%n contestan a un envío)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n asked for no more SMS (STOP)</source>
        <translation>
            <numerusform>%n no quiere más SMS (STOP)</numerusform>
            <numerusform>%n no quieren más SMS (STOP)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n asked for SMS again (START)</source>
        <translation>
            <numerusform>%n quiere SMS de nuevo (START)</numerusform>
            <numerusform>%n quieren SMS de nuevo (START)</numerusform>
        </translation>
    </message>
    <message>
        <source>--replies wants a message id, not &apos;%1&apos;; see tmail --status</source>
        <translation>--replies espera un identificador de mensaje, no «%1»; consulte tmail --status</translation>
    </message>
    <message>
        <source>--opt-in wants a phone number, not &apos;%1&apos;</source>
        <translation>--opt-in espera un número de teléfono, no «%1»</translation>
    </message>
    <message>
        <source>cannot write to the message store: %1</source>
        <translation>no se puede escribir en el almacén de mensajes: %1</translation>
    </message>
    <message>
        <source>%1 gets SMS again</source>
        <translation>%1 vuelve a recibir SMS</translation>
    </message>
    <message>
        <source>%1 was not opted out; nothing changed</source>
        <translation>%1 no estaba de baja; no ha cambiado nada</translation>
    </message>
    <message>
        <source>--opt-in wants the number; see tmail --help</source>
        <translation>--opt-in espera el número; consulte tmail --help</translation>
    </message>
    <message>
        <source>these options do not go together; see tmail --help</source>
        <translation>estas opciones no van juntas; consulte tmail --help</translation>
    </message>
    <message>
        <source>cannot read the %1 folder</source>
        <translation>no se puede leer la carpeta %1</translation>
    </message>
    <message>
        <source>Outbox: 1 message</source>
        <translation>Bandeja de salida: 1 mensaje</translation>
    </message>
    <message numerus="yes">
        <source>Outbox: %n messages</source>
        <translation>
            <numerusform>Bandeja de salida: %n mensaje</numerusform>
            <numerusform>Bandeja de salida: %n mensajes</numerusform>
        </translation>
    </message>
    <message>
        <source>Sent: 1 message</source>
        <translation>Enviados: 1 mensaje</translation>
    </message>
    <message numerus="yes">
        <source>Sent: %n messages</source>
        <translation>
            <numerusform>Enviados: %n mensaje</numerusform>
            <numerusform>Enviados: %n mensajes</numerusform>
        </translation>
    </message>
    <message>
        <source>message %1, submitted %2</source>
        <translation>mensaje %1, enviado a la cola %2</translation>
    </message>
    <message>
        <source>, scheduled for %1</source>
        <translation>, programado para %1</translation>
    </message>
    <message>
        <source>, scheduled %1</source>
        <translation>, programado %1</translation>
    </message>
    <message>
        <source>, delivery report</source>
        <translation>, informe de entrega</translation>
    </message>
    <message>
        <source>1 reply (tmail --replies %1)</source>
        <translation>1 respuesta (tmail --replies %1)</translation>
    </message>
    <message numerus="yes">
        <source>%n replies (tmail --replies %1)</source>
        <translation>
            <numerusform>%n respuesta (tmail --replies %1)</numerusform>
            <numerusform>%n respuestas (tmail --replies %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the recipients</source>
        <translation>no se pueden leer los destinatarios</translation>
    </message>
    <message>
        <source>being handed to the transport</source>
        <translation>entregándose al medio de envío</translation>
    </message>
    <message>
        <source>The transport does not keep messages until their time (%1): tmail keeps scheduled messages and hands them at their time, so they go out only if tmail runs then.</source>
        <translation>El medio de envío no guarda los mensajes hasta su hora (%1): tmail guarda los mensajes programados y los entrega a su hora, así que solo salen si tmail está en marcha entonces.</translation>
    </message>
    <message>
        <source>Recipients:</source>
        <translation>Destinatarios:</translation>
    </message>
    <message numerus="yes">
        <source>Replies: %n came in and wait to be kept (tmail --receive)</source>
        <translation>
            <numerusform>Respuestas: %n recibida que espera a guardarse (tmail --receive)</numerusform>
            <numerusform>Respuestas: %n recibidas que esperan a guardarse (tmail --receive)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply to &apos;%1&apos;</source>
        <translation>1 respuesta a «%1»</translation>
    </message>
    <message numerus="yes">
        <source>%n replies to &apos;%1&apos;</source>
        <translation>
            <numerusform>%n respuesta a «%1»</numerusform>
            <numerusform>%n respuestas a «%1»</numerusform>
        </translation>
    </message>
    <message>
        <source>1 reply that answers no message</source>
        <translation>1 respuesta que no contesta a ningún mensaje</translation>
    </message>
    <message numerus="yes">
        <source>%n replies that answer no message</source>
        <translation>
            <numerusform>%n respuesta que no contesta a ningún mensaje</numerusform>
            <numerusform>%n respuestas que no contestan a ningún mensaje</numerusform>
        </translation>
    </message>
    <message>
        <source>See Other Replies in Velotext&apos;s History, or tmail --replies 0.</source>
        <translation>Consulte Otras respuestas en el historial de Velotext o tmail --replies 0.</translation>
    </message>
    <message>
        <source>See the message in Velotext&apos;s History, or tmail --replies %1.</source>
        <translation>Consulte el mensaje en el historial de Velotext o tmail --replies %1.</translation>
    </message>
    <message>
        <source>Other messages got replies too. </source>
        <translation>Otros mensajes también han recibido respuestas. </translation>
    </message>
    <message>
        <source>Usage: tmail [--watch | --status | --receive | --replies [MESSAGE-ID] [--json] |
             --opt-in NUMBER | --help | --version]

Sends every message waiting in the Outbox of the message store (messages.db in the
device folder), one SMS per recipient, and learns from the transport what became of
each one. A recipient is never handed on twice, also after tmail was stopped, a full
disk or a hung transport; a number that already stands earlier in the same message is
sent once. Only one tmail works at a time; a second one leaves the work to it.

Each recipient is in one of these states:
  queued       waiting to be handed on (also between attempts)
  handed       the transport has it (for gammu-smsd: in its outbox); tmail asks again
               on every run
  sent         the transport says it left (gammu-smsd moved it to its sent folder; the
               command exited with 0)
  failed       refused for good, with the reason
  unconfirmed  it may have left, but no one can tell (the command was killed or hung);
               never sent again, never counted as sent
  duplicate    the same number stands earlier in the message
  opted-out    the number replied STOP: never handed, never counted as failed, never
               sent again (see honour-stop)
A message moves to Sent when none of its recipients is queued or handed any more.

  --watch    also wait, at most watch-timeout seconds once all are handed, until no
             recipient is handed (with modemmanager or android-gateway: for the delivery
             reports that were asked for; with kdeconnect: for the phone&apos;s message list)
  --status   list every message per recipient and its replies; it only reads, also
             while tmail runs
  --receive  read the replies that came in and send nothing
  --replies [MESSAGE-ID]  list the replies (to that message; 0: those that answer no
             Send), newest first; with --json as one JSON array
  --opt-in NUMBER  lift the opt-out of a number that replied STOP
  --help     show this text
  --version  show the version

Settings: $XDG_CONFIG_HOME/velotext/tmail.conf (else ~/.config/velotext/tmail.conf;
tmail.conf in the device folder is still read when that is missing), lines of
key = value, &apos;#&apos; starts a comment:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (the default): modemmanager where the system D-Bus has a modem
                     that can send SMS, else kdeconnect where one paired phone can, else
                     none
  modem = 0          modemmanager: the modem&apos;s equipment identifier (IMEI) or index; only
                     needed when several modems can send
  modem-timeout = 120  seconds to wait for the modem&apos;s answer; without one the SMS is
                     unconfirmed and never sent again
  kdeconnect-device = Pixel   kdeconnect: the paired phone&apos;s id or name (as KDE Connect
                     or GSConnect shows it); only needed when several phones can send
  kdeconnect-timeout = 25   seconds for one call to KDE Connect; a send without an answer
                     is unconfirmed. The phone reports nothing: its message list decides
                     sent or failed within watch-timeout, else unconfirmed (GSConnect: at
                     once); at most 1 SMS a second unless rate-limit is set
  gammu-smsd-config = /etc/gammu-smsdrc   the daemon&apos;s config (files service);
                                          set transmitformat = auto in it
  pg-host, pg-port, pg-database, pg-user   gammu-sql: the daemons&apos; PostgreSQL database
  pg-password-file = ~/.config/velotext/pg-password   its password (mode 0600); without
                     it PGPASSFILE or ~/.pgpass is used
  sender-id = phone1   gammu-sql: only this daemon&apos;s phone sends (default: any)
  daemon-time-zone = Europe/Berlin   gammu-sql: the zone of the daemons&apos; clocks, in
                     which they write when a reply came (default: this computer&apos;s)
  gateway-url = http://192.168.1.20:8080   android-gateway: the local server of the
                     phone&apos;s SMS gateway app, or a server&apos;s API base (https://...);
                     plain http:// only to a private, link-local or .local address
  gateway-user = sms   the user the app shows (default sms)
  gateway-password-file = ~/.config/velotext/gateway-password   its password (a file
                     of yours, mode 0600; never in tmail.conf)
  gateway-sim = 1    the phone&apos;s SIM, 1 to 3 (default: the phone&apos;s choice)
  gateway-device = ID   a server&apos;s device id (default: the server&apos;s choice)
  gateway-ca-file = ~/ca.pem   a private server&apos;s own CA (default: the system&apos;s CAs)
  gateway-timeout = 30   seconds for one request; without an answer the recipients
                     stay queued (the phone never sends one twice)
  command = /usr/local/bin/send-sms {number} {text}
                     run without a shell; double quotes group words; {number} and {text}
                     are replaced in each argument, {report} by yes or no;
                     exit status 0 means sent
  command-timeout = 60   seconds a command may take; then it is stopped (unconfirmed)
  rate-limit = 0     at most this many SMS per minute, also across runs (0: no limit;
                     unset with kdeconnect: 60)
  retries = 3        further attempts after a failed one
  retry-delay = 30   seconds between attempts
  watch-timeout = 600    how long --watch waits at most
  reply-window = 14  days: a reply answers the latest Send to its number at most this
                     old; older or unknown ones are kept, answering no Send
  honour-stop = yes  a reply STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,
                     ARRET, BAJA) opts its number out; START or UNSTOP opts it in again

Replies: every run reads the SMS that came back after its sending work, --watch on
every pass; each is kept once and tied to the Send it answers. gammu-smsd: from its
InboxPath (set InboxFormat = unicode); command: none. The files and messages of the
daemon or the phone are never removed. Replies never change the exit status.

Exit status: 0 all sent; 1 some recipients failed or are unconfirmed; 2 bad usage or
settings; 3 no transport set (messages stay queued); 4 transport unavailable (messages
stay queued); 5 the message store cannot be used; 6 handed on, but not all confirmed
as sent yet (run tmail again, or tmail --watch, to learn more).
</source>
        <translation>Uso: tmail [--watch | --status | --receive | --replies [ID-MENSAJE] [--json] |
           --opt-in NÚMERO | --help | --version]

Envía cada mensaje que espera en la bandeja de salida del almacén de mensajes (messages.db
en la carpeta del dispositivo), un SMS por destinatario, y averigua por el medio de envío qué
fue de cada uno. Ningún destinatario se entrega dos veces, tampoco después de detener tmail,
con el disco lleno o con un medio de envío bloqueado; un número que ya figura antes en el
mismo mensaje se envía una sola vez. Solo trabaja un tmail a la vez; un segundo le deja el
trabajo.

Cada destinatario está en uno de estos estados:
  queued       espera a entregarse (también entre intentos)
  handed       el medio de envío lo tiene (en gammu-smsd: en su bandeja de salida); tmail
               vuelve a preguntar en cada ejecución
  sent         el medio de envío dice que salió (gammu-smsd lo movió a su carpeta de
               enviados; la orden terminó con 0)
  failed       rechazado definitivamente, con el motivo
  unconfirmed  puede que saliera, pero nadie puede saberlo (la orden se interrumpió o se
               colgó); nunca se reenvía ni se cuenta como enviado
  duplicate    el mismo número figura antes en el mensaje
  opted-out    el número respondió STOP: nunca entregado, nunca contado como fallido,
               nunca enviado de nuevo (véase honour-stop)
Un mensaje pasa a Enviados cuando ninguno de sus destinatarios sigue queued ni handed.

  --watch    esperar también, como mucho watch-timeout segundos tras entregarlo todo, hasta
             que ningún destinatario siga handed (con modemmanager o android-gateway: los
             informes de entrega pedidos; con kdeconnect: la lista de mensajes del teléfono)
  --status   listar cada mensaje por destinatario y sus respuestas; solo lee, también
             mientras tmail trabaja
  --receive  leer las respuestas recibidas y no enviar nada
  --replies [ID-MENSAJE]  listar las respuestas (a ese mensaje; 0: las que no responden a
             ningún envío), las más recientes primero; con --json como una matriz JSON
  --opt-in NÚMERO  anular la baja de un número que respondió STOP
  --help     mostrar este texto
  --version  mostrar la versión

Ajustes: $XDG_CONFIG_HOME/velotext/tmail.conf (si no, ~/.config/velotext/tmail.conf;
tmail.conf en la carpeta del dispositivo aún se lee si falta aquel), líneas de
clave = valor, &apos;#&apos; inicia un comentario:

  transport = auto | modemmanager | kdeconnect | gammu-smsd | gammu-sql | android-gateway |
              command | none
                     auto (predeterminado): modemmanager donde el D-Bus del sistema tiene un
                     módem que puede enviar SMS, si no kdeconnect donde un teléfono vinculado
                     puede, si no none
  modem = 0          modemmanager: el identificador del módem (IMEI) o su índice; solo hace
                     falta cuando varios módems pueden enviar
  modem-timeout = 120  segundos de espera a la respuesta del módem; sin ella el SMS queda
                     unconfirmed y nunca se reenvía
  kdeconnect-device = Pixel   kdeconnect: el identificador o nombre del teléfono vinculado
                     (como lo muestran KDE Connect o GSConnect); solo hace falta cuando varios
                     teléfonos pueden enviar
  kdeconnect-timeout = 25   segundos para una llamada a KDE Connect; un envío sin respuesta
                     queda unconfirmed. El teléfono no informa de nada: su lista de mensajes
                     decide sent o failed dentro de watch-timeout, si no unconfirmed
                     (GSConnect: enseguida); como mucho 1 SMS por segundo salvo que se fije
                     rate-limit
  gammu-smsd-config = /etc/gammu-smsdrc   la configuración del servicio (servicio files);
                                          ponga en ella transmitformat = auto
  pg-host, pg-port, pg-database, pg-user   gammu-sql: la base de datos PostgreSQL de los
                     servicios
  pg-password-file = ~/.config/velotext/pg-password   su contraseña (modo 0600); sin él se
                     usa PGPASSFILE o ~/.pgpass
  sender-id = phone1   gammu-sql: solo envía el teléfono de este servicio (predeterminado:
                     cualquiera)
  daemon-time-zone = Europe/Berlin   gammu-sql: la zona horaria de los relojes de los
                     servicios, en la que anotan cuándo llegó una respuesta (predeterminado:
                     la de este equipo)
  gateway-url = http://192.168.1.20:8080   android-gateway: el servidor local de la app de
                     pasarela SMS del teléfono, o la base de la API de un servidor
                     (https://...); http:// simple solo hacia una dirección privada, de enlace
                     local o .local
  gateway-user = sms   el usuario que muestra la app (predeterminado sms)
  gateway-password-file = ~/.config/velotext/gateway-password   su contraseña (un archivo
                     suyo, modo 0600; nunca en tmail.conf)
  gateway-sim = 1    la SIM del teléfono, de 1 a 3 (predeterminado: la que elija el teléfono)
  gateway-device = ID   el identificador de dispositivo de un servidor (predeterminado: el
                     que elija el servidor)
  gateway-ca-file = ~/ca.pem   la CA propia de un servidor privado (predeterminado: las CA
                     del sistema)
  gateway-timeout = 30   segundos para una petición; sin respuesta los destinatarios siguen
                     queued (el teléfono nunca envía uno dos veces)
  command = /usr/local/bin/send-sms {number} {text}
                     se ejecuta sin shell; las comillas dobles agrupan palabras; {number} y
                     {text} se sustituyen en cada argumento, {report} por yes o no; el
                     código de salida 0 significa enviado
  command-timeout = 60   segundos que puede tardar una orden; después se detiene
                     (unconfirmed)
  rate-limit = 0     como mucho tantos SMS por minuto, también entre ejecuciones (0: sin
                     límite; sin fijar con kdeconnect: 60)
  retries = 3        intentos adicionales tras uno fallido
  retry-delay = 30   segundos entre intentos
  watch-timeout = 600    cuánto espera --watch como mucho
  reply-window = 14  días: una respuesta contesta al último envío a su número de como
                     mucho esta antigüedad; las más antiguas o desconocidas se guardan,
                     sin envío al que contesten
  honour-stop = yes  una respuesta STOP (STOPALL, UNSUBSCRIBE, CANCEL, END, QUIT, STOPP,
                     ARRET, BAJA) da de baja su número; START o UNSTOP lo da de alta de nuevo

Respuestas: cada ejecución lee los SMS que volvieron tras su trabajo de envío, --watch en
cada pasada; cada una se guarda una vez y se vincula al envío que contesta. gammu-smsd:
desde su InboxPath (ponga InboxFormat = unicode); command: ninguna. Los archivos y
mensajes del demonio o del teléfono nunca se eliminan. Las respuestas nunca cambian el
código de salida.

Código de salida: 0 todo enviado; 1 algunos destinatarios fallaron o no están confirmados;
2 uso o ajustes incorrectos; 3 ningún medio de envío fijado (los mensajes siguen en cola);
4 medio de envío no disponible (los mensajes siguen en cola); 5 no se puede usar el almacén
de mensajes; 6 entregado, pero aún no todo confirmado como enviado (ejecute tmail de nuevo, o
tmail --watch, para saber más).
</translation>
    </message>
    <message>
        <source>1 SMS may not have been sent; the phone did not confirm it</source>
        <translation>Puede que 1 SMS no se haya enviado; el teléfono no lo confirmó</translation>
    </message>
    <message numerus="yes">
        <source>%n SMS may not have been sent; the phone did not confirm them</source>
        <translation>
            <numerusform>Puede que %n SMS no se haya enviado; el teléfono no lo confirmó</numerusform>
            <numerusform>Puede que %n SMS no se hayan enviado; el teléfono no los confirmó</numerusform>
        </translation>
    </message>
    <message>
        <source>another tmail is reading the replies</source>
        <translation>otro tmail está leyendo las respuestas</translation>
    </message>
    <message>
        <source>replies cannot be read: the SMS gateway app on the phone does not list received SMS (GET /inbox answered 404 at %1); update the app to version 1.59.0 or later, or check gateway-url</source>
        <translation>no se pueden leer las respuestas: la aplicación SMS Gateway del teléfono no lista los SMS recibidos (GET /inbox respondió 404 el %1); actualice la aplicación a la versión 1.59.0 o posterior, o revise gateway-url</translation>
    </message>
    <message>
        <source>replies cannot be read: the SMS gateway&apos;s server does not list received SMS (GET /inbox answered 501 at %1); set gateway-url to the phone&apos;s local server (http://&lt;phone&gt;:8080) to read them</source>
        <translation>no se pueden leer las respuestas: el servidor de la pasarela SMS no lista los SMS recibidos (GET /inbox respondió 501 el %1); ajuste gateway-url al servidor local del teléfono (http://&lt;phone&gt;:8080) para leerlas</translation>
    </message>
    <message>
        <source>replies cannot be read with InboxFormat = detail: set InboxFormat = unicode in the gammu-smsd config</source>
        <translation>no se pueden leer las respuestas con InboxFormat = detail: ponga InboxFormat = unicode en la configuración de gammu-smsd</translation>
    </message>
    <message>
        <source>set InboxFormat = unicode in the gammu-smsd config: with the standard format, characters outside the daemon&apos;s locale arrive as &apos;?&apos;</source>
        <translation>ponga InboxFormat = unicode en la configuración de gammu-smsd: con el formato standard, los caracteres fuera de la configuración regional del demonio llegan como «?»</translation>
    </message>
    <message>
        <source>replies cannot be read through GSConnect (it offers no way to read the phone&apos;s messages); KDE Connect can</source>
        <translation>no se pueden leer las respuestas a través de GSConnect (no ofrece forma de leer los mensajes del teléfono); KDE Connect sí puede</translation>
    </message>
</context>
<context>
    <name>velotext</name>
    <message>
        <source>Usage: velotext [--history | --replies | --help | --version]

Sends one SMS text to many recipients at once: write a message or take a saved draft,
collect recipients from the contacts or from saved groups, and press Send. The message
is queued in the message store and tmail transmits it.

  --history   open the History screen: what became of each message sent
  --replies   open the message that got the latest reply: who answered what
  --help      show this text
  --version   show the version

A second start brings the running Velotext to the front, with the History screen
(or the message) open when --history (or --replies) is given. See velotext(1).
</source>
        <translation>Uso: velotext [--history | --replies | --help | --version]

Envía un mismo SMS a muchos destinatarios a la vez: escriba un mensaje o tome un borrador
guardado, elija los destinatarios entre los contactos o los grupos guardados y pulse Enviar.
El mensaje queda en cola en el almacén de mensajes y tmail lo transmite.

  --history   abrir la pantalla Historial: qué fue de cada mensaje enviado
  --replies   abrir el mensaje que recibió la última respuesta: quién respondió qué
  --help      mostrar este texto
  --version   mostrar la versión

Un segundo inicio trae al frente el Velotext en marcha, con la pantalla Historial
(o el mensaje) abierta si se da --history (o --replies). Vea velotext(1).
</translation>
    </message>
</context>
<context>
    <name>velotext-contacts</name>
    <message>
        <source>no command given</source>
        <translation>no se ha indicado ninguna orden</translation>
    </message>
    <message>
        <source>import needs a file</source>
        <translation>import necesita un archivo</translation>
    </message>
    <message>
        <source>list takes no arguments</source>
        <translation>list no admite argumentos</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>orden desconocida «%1»</translation>
    </message>
    <message>
        <source>; the file was left as it is</source>
        <translation>; el archivo se ha dejado como estaba</translation>
    </message>
    <message>
        <source>; nothing was imported</source>
        <translation>; no se ha importado nada</translation>
    </message>
    <message>
        <source>show needs one contact id</source>
        <translation>show necesita un identificador de contacto</translation>
    </message>
    <message>
        <source>there is no contact %1</source>
        <translation>no existe el contacto %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a contact id</source>
        <translation>«%1» no es un identificador de contacto</translation>
    </message>
    <message>
        <source>delete needs a contact id</source>
        <translation>delete necesita un identificador de contacto</translation>
    </message>
    <message>
        <source>Deleted contact %1</source>
        <translation>Contacto %1 eliminado</translation>
    </message>
    <message>
        <source>add needs a name and at least one number</source>
        <translation>add necesita un nombre y al menos un número</translation>
    </message>
    <message>
        <source>a number may not be empty</source>
        <translation>un número no puede estar vacío</translation>
    </message>
    <message>
        <source>Added contact %1</source>
        <translation>Contacto %1 añadido</translation>
    </message>
    <message>
        <source>export needs one file</source>
        <translation>export necesita un archivo</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>no se puede escribir en la salida estándar</translation>
    </message>
    <message>
        <source>a group name may not be empty</source>
        <translation>un nombre de grupo no puede estar vacío</translation>
    </message>
    <message>
        <source>a group name has at most %1 characters</source>
        <translation>un nombre de grupo tiene como máximo %1 caracteres</translation>
    </message>
    <message>
        <source>Usage: velotext-contacts COMMAND [ARGUMENT...]
Keeps the device&apos;s contacts (contacts.db in the device folder: $VELOTEXT_DEVICE_DIR,
else $XDG_DATA_HOME/velotext-device).

Commands:
  import [--group NAME] FILE...
                        add the contacts of vCard files (2.1, 3.0, 4.0) and CSV files
                        (comma, semicolon or tab; UTF-8, UTF-16 or Windows-1252; a
                        header row naming the columns: Name, First Name, Last Name,
                        Phone, Mobile, ... in English, German, French or Spanish, or
                        as Google Contacts and Outlook export them). A card or row
                        whose UID is known updates that contact; one equal to a
                        stored contact changes nothing. A file that cannot be read
                        stops the import; unreadable values and cards are left out
                        and named, rows without a number skipped and counted.
                        --group puts the imported contacts into that group of
                        Velotext, made when missing. Makes contacts.db when there
                        is none. A CSV file without a header known: status 2.
  list                  every contact: object id, name, number of phone numbers
  show ID               one contact with its numbers and their property ids
  add NAME NUMBER...    a new contact with these phone numbers (makes contacts.db
                        when there is none)
  delete ID...          delete contacts
  export [--csv] FILE   write every contact to a vCard 3.0 file, or with --csv to a
                        UTF-8 CSV file that import reads back (- for standard output)
  --help                this text
  --version             the version
</source>
        <translation>Uso: velotext-contacts ORDEN [ARGUMENTO...]
Gestiona los contactos del dispositivo (contacts.db en la carpeta del dispositivo:
$VELOTEXT_DEVICE_DIR, si no $XDG_DATA_HOME/velotext-device).

Órdenes:
  import [--group NOMBRE] ARCHIVO...
                        añadir los contactos de archivos vCard (2.1, 3.0, 4.0) y de
                        archivos CSV (coma, punto y coma o tabulador; UTF-8, UTF-16 o
                        Windows-1252; una fila de cabecera que nombra las columnas: Name,
                        First Name, Last Name, Phone, Mobile, ... en inglés, alemán,
                        francés o español, o como las exportan Google Contacts y Outlook).
                        Una tarjeta o fila cuyo UID se conoce actualiza ese contacto; una
                        igual a un contacto guardado no cambia nada. Un archivo que no se
                        puede leer detiene la importación; los valores y tarjetas ilegibles
                        se omiten y se indican, las filas sin número se saltan y se
                        cuentan. --group pone los contactos importados en ese grupo de
                        Velotext, creado si falta. Crea contacts.db si no existe. Un
                        archivo CSV sin cabecera conocida: estado 2.
  list                  cada contacto: identificador, nombre, cantidad de números
  show ID               un contacto con sus números y los identificadores de propiedad
  add NOMBRE NÚMERO...  un contacto nuevo con estos números (crea contacts.db si no
                        existe)
  delete ID...          eliminar contactos
  export [--csv] ARCHIVO  escribir todos los contactos en un archivo vCard 3.0, o con --csv
                        en un archivo CSV UTF-8 que import vuelve a leer (- para la salida
                        estándar)
  --help                este texto
  --version             la versión
</translation>
    </message>
    <message>
        <source>--group needs one group name</source>
        <translation>--group necesita un nombre de grupo</translation>
    </message>
    <message>
        <source>--group cannot be used here</source>
        <translation>--group no se puede usar aquí</translation>
    </message>
    <message>
        <source>; the group was left as it was</source>
        <translation>; el grupo se ha dejado como estaba</translation>
    </message>
    <message>
        <source>; the contacts were imported, the group was left as it was</source>
        <translation>; los contactos se han importado, el grupo se ha dejado como estaba</translation>
    </message>
    <message numerus="yes">
        <source>Group &quot;%1&quot;%2: %3 added, %n members already</source>
        <translation>
            <numerusform>Grupo «%1»%2: %3 añadidos, %n ya era miembro</numerusform>
            <numerusform>Grupo «%1»%2: %3 añadidos, %n ya eran miembros</numerusform>
        </translation>
    </message>
    <message>
        <source> (new)</source>
        <translation> (nuevo)</translation>
    </message>
    <message numerus="yes">
        <source>; %n contacts without a number left out</source>
        <translation>
            <numerusform>; %n contacto sin número omitido</numerusform>
            <numerusform>; %n contactos sin número omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n contacts to %1</source>
        <translation>
            <numerusform>%n contacto exportado a %1</numerusform>
            <numerusform>%n contactos exportados a %1</numerusform>
        </translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no existe el archivo</translation>
    </message>
    <message>
        <source>locked by another program</source>
        <translation>bloqueado por otro programa</translation>
    </message>
    <message>
        <source>not a database, or damaged</source>
        <translation>no es una base de datos o está dañada</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>error 0x%1</source>
        <translation>error 0x%1</translation>
    </message>
    <message>
        <source>cannot create %1: %2</source>
        <translation>no se puede crear %1: %2</translation>
    </message>
    <message>
        <source>there is no contacts database at %1 (import contacts to make one)</source>
        <translation>no hay ninguna base de datos de contactos en %1 (importe contactos para crear una)</translation>
    </message>
    <message>
        <source>cannot open %1: it is a symbolic link, which is not followed (put the database itself there)</source>
        <translation>no se puede abrir %1: es un enlace simbólico, que no se sigue (ponga allí la propia base de datos)</translation>
    </message>
    <message>
        <source>cannot open %1: it is not a file (a folder or a device is in its place)</source>
        <translation>no se puede abrir %1: no es un archivo (hay una carpeta o un dispositivo en su lugar)</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>no se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2 (%3)</source>
        <translation>no se puede abrir %1: %2 (%3)</translation>
    </message>
    <message>
        <source>cannot open %1: it has schema version %2, newer than this program&apos;s %3</source>
        <translation>no se puede abrir %1: tiene la versión de esquema %2, más reciente que la %3 de este programa</translation>
    </message>
    <message>
        <source>cannot open %1: it is not a contacts database</source>
        <translation>no se puede abrir %1: no es una base de datos de contactos</translation>
    </message>
    <message>
        <source>cannot open %1: the file is empty, no contacts database yet (import contacts to make one)</source>
        <translation>no se puede abrir %1: el archivo está vacío, aún no hay base de datos de contactos (importe contactos para crear una)</translation>
    </message>
    <message>
        <source>the contacts database is not open</source>
        <translation>la base de datos de contactos no está abierta</translation>
    </message>
    <message>
        <source>contact %1 has too many phone numbers</source>
        <translation>el contacto %1 tiene demasiados números de teléfono</translation>
    </message>
    <message>
        <source>no contact object ids are left</source>
        <translation>no quedan identificadores de objeto para contactos</translation>
    </message>
    <message>
        <source>a contact needs a name or a number</source>
        <translation>un contacto necesita un nombre o un número</translation>
    </message>
    <message>
        <source>damaged UTF-16 text</source>
        <translation>texto UTF-16 dañado</translation>
    </message>
    <message>
        <source>card left out: it has no END:VCARD (the file is cut off?)</source>
        <translation>tarjeta omitida: no tiene END:VCARD (¿el archivo está cortado?)</translation>
    </message>
    <message>
        <source>not a vCard line (no &apos;:&apos;)</source>
        <translation>no es una línea vCard (sin «:»)</translation>
    </message>
    <message>
        <source>a line without a property name</source>
        <translation>una línea sin nombre de propiedad</translation>
    </message>
    <message>
        <source>damaged property name</source>
        <translation>nombre de propiedad dañado</translation>
    </message>
    <message>
        <source>binary data</source>
        <translation>datos binarios</translation>
    </message>
    <message>
        <source>line longer than %1 MB</source>
        <translation>línea de más de %1 MB</translation>
    </message>
    <message>
        <source>card left out: it has no END:VCARD before the next card</source>
        <translation>tarjeta omitida: no tiene END:VCARD antes de la siguiente tarjeta</translation>
    </message>
    <message>
        <source>expected BEGIN:VCARD</source>
        <translation>se esperaba BEGIN:VCARD</translation>
    </message>
    <message>
        <source>expected END:VCARD; taken as the card&apos;s end</source>
        <translation>se esperaba END:VCARD; se toma como final de la tarjeta</translation>
    </message>
    <message>
        <source>bad quoted-printable sequence &quot;%1&quot; in %2: value left out</source>
        <translation>secuencia quoted-printable «%1» incorrecta en %2: valor omitido</translation>
    </message>
    <message>
        <source>bad base64 data in %1: value left out</source>
        <translation>datos base64 incorrectos en %1: valor omitido</translation>
    </message>
    <message>
        <source>unknown character set &quot;%1&quot; in %2: value left out</source>
        <translation>juego de caracteres «%1» desconocido en %2: valor omitido</translation>
    </message>
    <message>
        <source>text that is not valid %1 in %2: value left out</source>
        <translation>texto %1 no válido en %2: valor omitido</translation>
    </message>
    <message>
        <source>more than %1 phone numbers on one card: number left out</source>
        <translation>más de %1 números de teléfono en una tarjeta: número omitido</translation>
    </message>
    <message>
        <source>card left out: it has neither a name nor a phone number</source>
        <translation>tarjeta omitida: no tiene nombre ni número de teléfono</translation>
    </message>
    <message>
        <source>card left out: it has the UID of the card at line %1 (give a new contact a UID of its own, or none)</source>
        <translation>tarjeta omitida: tiene el UID de la tarjeta de la línea %1 (dé a un contacto nuevo un UID propio, o ninguno)</translation>
    </message>
</context>
</TS>
